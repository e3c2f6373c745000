#pragma once
// A keyed collection of objects held by reference, as the target bus keeps its devices
// and bus masters: the objects stay in the order they were added, each under a text key
// (the decimal text of its Index). Adding under a key that is taken fails and changes
// nothing. Positions count from 1. The collection owns nothing.
#include <QList>
#include <QString>
#include <utility>

namespace rux {

template <class T>
class Sammlung {
public:
    // False (and nothing added) when the key is taken or the object is null.
    bool Add(T* objekt, const QString& Key)
    {
        if (!objekt || Enthaelt(Key))
            return false;
        eintraege_.append({Key, objekt});
        return true;
    }

    // False when no object has the key.
    bool Remove(const QString& Key)
    {
        for (qsizetype i = 0; i < eintraege_.size(); ++i)
            if (eintraege_[i].first == Key) {
                eintraege_.removeAt(i);
                return true;
            }
        return false;
    }

    void Clear() { eintraege_.clear(); }
    int Count() const { return static_cast<int>(eintraege_.size()); }

    bool Enthaelt(const QString& Key) const { return Item(Key) != nullptr; }

    // The object under the key, or nullptr.
    T* Item(const QString& Key) const
    {
        for (const auto& e : eintraege_)
            if (e.first == Key)
                return e.second;
        return nullptr;
    }

    // The object at position 1 ... Count, or nullptr outside.
    T* Position(int n) const
    {
        return n >= 1 && n <= Count() ? eintraege_[n - 1].second : nullptr;
    }

    // Walks the objects in the order of adding.
    class Iterator {
    public:
        using Basis = typename QList<std::pair<QString, T*>>::const_iterator;
        explicit Iterator(Basis b) : b_(b) {}
        T* operator*() const { return b_->second; }
        Iterator& operator++()
        {
            ++b_;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return b_ != o.b_; }

    private:
        Basis b_;
    };
    Iterator begin() const { return Iterator(eintraege_.cbegin()); }
    Iterator end() const { return Iterator(eintraege_.cend()); }

private:
    QList<std::pair<QString, T*>> eintraege_;
};

} // namespace rux
