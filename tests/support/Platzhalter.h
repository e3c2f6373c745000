#pragma once
// What the stand-ins of the tests were called with: a fake that takes a call in place of a
// part of the lane (the panel's actions, the status file's writes) reports it here, by name
// and with its arguments, and a test may give a call an effect. The one reset clears it.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ruxtest {

class PlatzhalterRekorder {
public:
    // One call of Name with its arguments, in the order of its parameters.
    void Gerufen(const char* Name, const QVariantList& Argumente = {})
    {
        rufe_[Name].push_back(Argumente);
        reihenfolge_ << QString::fromLatin1(Name);
        const auto it = wirkungen_.find(Name);
        if (it != wirkungen_.end() && it->second)
            it->second();
    }

    // The names of all calls, oldest first.
    const QStringList& Reihenfolge() const { return reihenfolge_; }
    // Gives the call Name an effect: Wirkung runs at each of its calls (a test stands in
    // for the part the fake replaces). Cleared with the calls.
    void Bei(const std::string& Name, std::function<void()> Wirkung) { wirkungen_[Name] = std::move(Wirkung); }

    // Calls of Name so far.
    int Anzahl(const std::string& Name) const
    {
        const auto it = rufe_.find(Name);
        return it == rufe_.end() ? 0 : static_cast<int>(it->second.size());
    }
    // The arguments of every call of Name, oldest first.
    std::vector<QVariantList> Alle(const std::string& Name) const
    {
        const auto it = rufe_.find(Name);
        return it == rufe_.end() ? std::vector<QVariantList>{} : it->second;
    }
    // The arguments of the newest call of Name (empty when there was none).
    QVariantList Letzter(const std::string& Name) const
    {
        const auto it = rufe_.find(Name);
        return it == rufe_.end() || it->second.empty() ? QVariantList{} : it->second.back();
    }
    // Argument i of every call of Name as a whole number, oldest first.
    std::vector<int> Werte(const std::string& Name, int i) const
    {
        std::vector<int> w;
        for (const QVariantList& a : Alle(Name))
            w.push_back(a.value(i).toInt());
        return w;
    }
    // Forgets the calls of Name.
    void Vergessen(const std::string& Name) { rufe_.erase(Name); }
    // Forgets the calls of every operation of one window ("Bedienfeld").
    void FensterVergessen(const std::string& Fenster)
    {
        std::erase_if(rufe_, [&](const auto& r) { return r.first.rfind(Fenster + ".", 0) == 0; });
    }
    void Leeren()
    {
        rufe_.clear();
        reihenfolge_.clear();
        wirkungen_.clear();
    }

private:
    std::map<std::string, std::vector<QVariantList>> rufe_;
    QStringList reihenfolge_;
    std::map<std::string, std::function<void()>> wirkungen_;
};

inline PlatzhalterRekorder& Platzhalter()
{
    static PlatzhalterRekorder r;
    return r;
}

} // namespace ruxtest
