#pragma once
// Hidden service window "Versteckte Einstellungen". Placeholder until the programme
// selection and its editors are built: the service gesture of the serial-link window
// shows it (modeless); the calls are recorded.
namespace rux {

class frmGeheimesMenuForm {
public:
    void Show()
    {
        ++ShowAufrufe;
        Sichtbar = true;
    }
    void Hide() { Sichtbar = false; }
    int ShowAufrufe = 0;
    bool Sichtbar = false;
};

inline frmGeheimesMenuForm& frmGeheimesMenu()
{
    static frmGeheimesMenuForm f;
    return f;
}

} // namespace rux
