#pragma once
// The lane's one serial link as the rest of the lane reaches it: the link the serial-link
// window drives. The lane writes its requests into it (PaperMovement, Adresse, txtAddress
// with AddrOK_Knopf) and asks for its window to be loaded or unloaded; loading brings the
// link up, unloading ends it.
//
// The window's side sets LinkZugriff at start-up and answers the requests of LinkMelder();
// the link is created on its first use. Unset (a program without the link), BahnLink()
// gives nullptr and nobody answers the requests.
#include <QObject>
#include <functional>

namespace rux {

class SerialLink;

inline std::function<SerialLink*()> LinkZugriff;

inline SerialLink* BahnLink()
{
    return LinkZugriff ? LinkZugriff() : nullptr;
}

class BahnLinkMelder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~BahnLinkMelder() override = default;

signals:
    // The serial-link window is to be loaded (hidden) or unloaded.
    void LadenAngefordert();
    void EntladenAngefordert();
};

// Created on first use, kept to the end of the process.
inline BahnLinkMelder& LinkMelder()
{
    static BahnLinkMelder* m = new BahnLinkMelder();
    return *m;
}

} // namespace rux
