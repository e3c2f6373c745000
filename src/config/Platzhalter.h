#pragma once
// Parts that are not built yet stand in as placeholders with their real names and call
// forms. A placeholder reports each call, by name and with its arguments, to one observer;
// the lane installs none, and then a report costs one test of a pointer and builds nothing.
// The real part replaces the placeholder in place and drops its report.
//
// Names are "Window.Operation" for operations of a window (e.g. "frmSerialIn.Show") and
// the bare name for free functions (e.g. "DatenbankSchliessen").
#include <QVariant>
#include <QVariantList>

namespace rux {

class PlatzhalterBeobachter {
public:
    virtual ~PlatzhalterBeobachter() = default;
    // One call of the placeholder Name with its arguments, in the order of its parameters.
    virtual void Gerufen(const char* Name, const QVariantList& Argumente) = 0;
};

namespace detail {
inline PlatzhalterBeobachter* platzhalterBeobachter = nullptr;
}

// Installs the observer (nullptr: none); returns the one it replaces.
inline PlatzhalterBeobachter* PlatzhalterBeobachterSetzen(PlatzhalterBeobachter* b)
{
    PlatzhalterBeobachter* alt = detail::platzhalterBeobachter;
    detail::platzhalterBeobachter = b;
    return alt;
}

// Reports one call of the placeholder Name. The arguments are copied only when an
// observer listens.
template <class... A>
inline void PlatzhalterGerufen(const char* Name, const A&... Argumente)
{
    if (PlatzhalterBeobachter* b = detail::platzhalterBeobachter)
        b->Gerufen(Name, QVariantList{QVariant::fromValue(Argumente)...});
}

} // namespace rux
