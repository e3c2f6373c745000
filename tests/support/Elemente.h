#pragma once
// Controls of a window found by their names, as a user finds them by what they show: the
// windows keep their controls to themselves.
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace ruxtest {

// The control named name (objectName) of kind W in window fenster. A missing control
// fails the test that asked for it.
template <class W = QWidget>
W* Element(const QWidget* fenster, const QString& name)
{
    W* w = fenster ? fenster->findChild<W*>(name) : nullptr;
    if (!w) {
        ADD_FAILURE() << "no control " << name.toStdString() << " of kind " << W::staticMetaObject.className()
                      << " in " << (fenster ? fenster->objectName().toStdString() : std::string("(no window)"));
        throw std::runtime_error("control missing");
    }
    return w;
}

template <class W = QWidget>
W* Element(const QWidget* fenster, const char* name)
{
    return Element<W>(fenster, QString::fromLatin1(name));
}

// Element index of the control array name: the builder names it with its index ("butW3").
template <class W = QWidget>
W* Element(const QWidget* fenster, const char* name, int index)
{
    return Element<W>(fenster, QString::fromLatin1(name) + QString::number(index));
}

} // namespace ruxtest
