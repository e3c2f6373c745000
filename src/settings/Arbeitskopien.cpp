#include "settings/Arbeitskopien.h"

#include "platform/Paths.h"

#include <QDir>

namespace rux {

uint8_t ShutdownImBereich(uint8_t wert)
{
    return wert > 5 ? 0 : wert;
}

uint8_t OnlineAnzeigeImBereich(uint8_t wert)
{
    return wert > 3 ? 0 : wert;
}

uint8_t VerbindungsArtImBereich(uint8_t wert)
{
    return wert > 2 ? 1 : wert;
}

QString VorhandenerOrdner(const QString& ordner)
{
    if (!ordner.isEmpty() && QDir(platform::MapPath(ordner)).exists())
        return ordner;
    return platform::ProgramFolder();
}

NetzwerkArbeitskopien ArbeitskopienAusEinstellungen(const LinienEinstellungenTyp& E)
{
    NetzwerkArbeitskopien K;
    K.NetzwerkPfad = VorhandenerOrdner(E.NetzwerkPfad_Aktiv);
    K.VerbindungsArt = VerbindungsArtImBereich(E.VerbindungsArt);
    K.ServerSicherung = E.ServerSicherung;
    K.Modus = E.Modus;
    K.BerechnungsArt = E.BerechnungsArt;
    K.NachKommaStellen = E.NachKommaStellen;
    K.Drehung = E.Drehung;
    K.VertikaleSpiegelung = E.VertikaleSpiegelung;
    K.AutoSensor = E.AutoSensor;
    K.XOffset = E.XOffset;
    K.YOffset = E.YOffset;
    K.DoppelRadero = E.DoppelRadero;
    K.BaseAdress = E.BaseAdress;
    K.DLXOffset = E.DLXOffset;
    K.DLYOffset = E.DLYOffset;
    K.DLZOffset = E.DLZOffset;
    K.DLTOffset = E.DLTOffset;
    K.AnzeigeNetzwerkPfad = VorhandenerOrdner(E.AnzeigeNetzwerkPfad_Aktiv);
    K.AnzeigeAktivieren = E.AnzeigeAktivieren;
    K.Anzeige2Aktivieren = E.Anzeige2Aktivieren;
    K.DruckZoom = E.DruckZoom;
    K.DruckXPos = E.DruckXPos;
    K.DruckYPos = E.DruckYPos;
    K.DruckKopf = E.DruckKopf;
    K.TitelDruck = E.TitelDruck;
    K.Drucker_Protokoll = E.Drucker_Protokoll;
    K.Drucker_Netzwerk = E.Drucker_Netzwerk;
    K.DruckEin = E.DruckEin;
    K.LinienNrAusdrucken = E.LinienNrAusdrucken;
    K.ORIS = E.ORIS;
    K.AusdruckNachMatch = E.AusdruckNachMatch;
    K.LinienNummer = E.LinienNummer;
    K.Standnummer = E.Standnummer == 0 ? 1 : E.Standnummer;
    K.SysOpCode = E.SysOpCode;
    K.Slots = E.ErgMax + 1.0;
    K.ZeitSync = E.ZeitSync;
    K.ZeitSyncMode = E.ZeitSyncMode;
    K.ScheibenBegrenzung = E.ScheibenBegrenzung;
    K.Blockieren = E.Blockieren;
    K.PlusPfad = E.PlusPfad;
    K.CamWinEin = (E.CamWin == 1 || E.CamWin == 2) ? 1 : 0;
    K.CamWinAutomatik = E.CamWin == 2 ? 1 : 0;
    K.CamWinRand = E.CamWinRand;
    K.CamWinSize = E.CamWinSize;
    K.KartenLeser = E.KartenLeser;
    K.BildGroesseEinstellen = E.BildGroesseEinstellen;
    K.Projektor = E.Projektor;
    K.SchussSensor = E.SchussSensor;
    K.BarCodeScanner = E.BarCodeScanner;
    K.BildSchirmPixLinks = E.BildSchirmPixLinks;
    K.BildSchirmPixOben = E.BildSchirmPixOben;
    K.BildSchirmPixBreite = E.BildSchirmPixBreite;
    K.BildSchirmPixHoehe = E.BildSchirmPixHoehe;
    K.SprachNr = E.SprachNr;
    K.Rechnerfunktion = E.Rechnerfunktion;
    K.FreierSlave = E.FreierSlave;
    K.QVGruppenVerz = VorhandenerOrdner(E.QVGruppenVerz);
    K.KX90PCWertungsKey1 = E.KX90PCWertungsKey1;
    K.KX90PCWertungsKey2 = E.KX90PCWertungsKey2;
    K.ErsteLinie = E.ErsteLinie;
    K.LetzteLinie = E.LetzteLinie;
    K.AusgabeHardware = E.AusgabeHardware;
    K.AusgabePort = E.AusgabePort + 1;
    K.MasterSync = E.MasterSync;
    K.SerialSyncAkt = E.SerialSyncAkt;
    K.SerialSyncComPort = E.SerialSyncComPort;
    // Print-key function: the print menu wins over the new target.
    K.BedienfeldFarbe = E.BedienfeldFarbe;
    K.BedienfeldFarbeBeimOeffnen = E.BedienfeldFarbe;
    K.Druckmenu = E.LinieX_Druckmenu == 1 ? 1 : 0;
    K.NeueScheibe = (!K.Druckmenu && E.NeueScheibe == 1) ? 1 : 0;
    K.OnlineAnzeige = OnlineAnzeigeImBereich(E.OnlineAnzeige);
    K.OptionTaste = E.OptionTaste;
    K.ShutDownTaste = E.ShutDownTaste;
    K.ProbeMatchAbfrage = E.ProbeMatchAbfrage;
    K.HDAktNeuStart = E.HDAktNeuStart;
    K.HDAktNeuStartAbfrage = E.HDAktNeuStartAbfrage;
    K.pNTShutdown = ShutdownImBereich(E.NTShutDown);
    K.AutoMatchProbe = E.AutoMatchProbe;
    K.TastaturModulTyp = E.TastaturModulTyp;
    K.ModeProgrammAuswahl = E.ModeProgrammAuswahl;
    K.ShutDownStattDruck = E.ShutDownStattDruck;
    K.ZORM0Mode = E.ZORM0Mode;
    K.ZORM1Mode = E.ZORM1Mode;
    K.ZORMComPort = E.ZORMComPort;
    K.VorschubVerzoegerung = E.VorschubVerzoegerung;
    K.UmschaltVS = E.UmschaltVS;
    K.Bandvorschub = E.Bandvorschub;
    K.Papiervorschub = E.Papiervorschub_Aktiv;
    K.GrossAnzeige = E.GrossAnzeige;
    K.ISSFZehntel = E.ISSFZehntel;
    K.ZehntelAnzeige = E.ZehntelAnzeige;
    K.Ergebnis = E.Ergebnis;
    K.ErgebnisAnzGross = E.ErgebnisAnzGross;
    K.FarbeDerProbeEcke = E.FarbeDerProbeEcke;
    K.DisziplinAnzeige = E.DisziplinAnzeige;
    K.WaffenAnzeige = E.WaffenAnzeige;
    K.ScheibeAnzeige = E.ScheibeAnzeige;
    K.ProbeMatchAnzeige = E.ProbeMatchAnzeige;
    K.ISSFTrefferPosition = E.ISSFTrefferPosition;
    return K;
}

} // namespace rux
