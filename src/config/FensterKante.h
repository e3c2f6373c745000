#pragma once
// The core's edge to the windows, in one place. The core never names a window: what it tells
// a window or asks of one goes through the objects and hooks listed here (nothing is declared
// here; each line names the header that holds it). The window side attaches to all of them once
// at start-up in FensterAnschliessen() (app/FensterAnschluss.h), each feature through its own
// ...Anschliessen(); a window that follows its own module also connects in its constructor.
// Without windows (rux_kern_tests) nobody answers: a signal goes nowhere, a hook gives its unset
// answer.
//
// Signal sources: object (header): what it tells or asks -> who answers
//   Hinweis() (config/Hinweis.h): a notice to load, fill, show, hide, unload -> HinweisFensterAnbinden
//   StartMelder() (start/KernStart.h): menu window built, shooter entry locked -> StartFensterAnschliessen
//   Diagnose() (config/Diagnose.h): a log line added, a group selected, log reset -> DiagnoseProtokollFenster
//   DiagnoseSensoren() (config/DiagnoseSensoren.h): the unit's sensor bits -> FensterAnschliessen
//   frmMain() (hitlink/BahnLink.h): link window built, shown, hidden, unloaded; fields -> frmMainFensterAnschliessen
//   Scheibe() (target/Scheibe.h): target picture, window place; KST, DZORM lowered -> ScheibeFensterAnschliessen
//   SchussMelder() (shots/SchussMeldungen.h): shot editor, prize button, KST, DZORM -> FensterAnschliessen
//   Menu() (shots/Menu.h): main menu window loaded, shown, sized; a button's window -> MenuFensterBereitstellen
//   Titelleiste() (panel/Titelleiste.h): layout, captions, colours, lamps -> FensterAnschliessen, TitelleisteFenster
//   Bedienfeld() (panel/Bedienfeld.h): buttons, layout; windows of its keys -> BedienfeldFensterAnschliessen
//   Anzeige() (panel/Anzeige.h): results panel layout, tables, captions -> AnzeigeFensterAnschliessen
//   DruckAuftrag() (print/DruckAuftrag.h): printouts, print button and menu, errors -> DruckFensterAnschliessen
//   NetzMelder() (network/NetzMeldungen.h): server commands for windows -> NetzFensterAnschliessen
//   PreisMelder() (extras/PreisMeldungen.h): prize shooting windows and buttons -> NetzFensterAnschliessen
//   KX90PC() (devices/KX90PC.h): the controller's window loaded, shown, texts -> KX90PCFensterBereitstellen
//
// Hooks the window side sets: hook (header): what it asks -> who sets it; unset
//   MsgBoxAnzeige (hitlink/MsgBox.h): a message box and its answer -> FensterAnschliessen; No, Cancel or OK
//   SystemMeldung (config/Ablauf.h): a power-management message -> FensterAnschliessen; nothing shown
//   FensterPlatzieren (config/Layout.h): a panel window to its place -> AnzeigeFensterAnschliessen; not placed
//   SprachAnzeigeSetzen (lang/SpracheLaden.h): results panel texts after a language -> FensterAnschliessen; none
//   SetKontaktTastenVerteiler (devices/Kontakttasten.h): contact keys to the dispatcher -> FensterAnschliessen; lost
//   BusWarnungsFensterSetzen (targetbus/Fehlerbehandlung.h): bus warning boxes -> FehlerBoxenAnschliessen; logged
//   setComCtrlForm (targetbus/clsComObject.h): a bus master's window (ComCtrlFenster) -> frmDemo; not shown
//   DruckAuftrag()...Haken (print/DruckAuftrag.h): strip printer, shot table -> DruckFensterAnschliessen; not printed
//   DZORMSpiegelFarbe (target/Scheibe.h): a turning target's mirror colour -> ScheibeFensterAnschliessen; 0
//   DZORMAufFrei, DZORMFeindFrei (network/NetzMeldungen.h): may it go up, to foe -> NetzFensterAnschliessen; no
//   PreisKnopfFrei, PreisKnopfText (extras/PreisMeldungen.h): a prize button -> NetzFensterAnschliessen; off, empty
//   ZielSchildVerborgen (targetbus/clsTargetObject.h): a unit's label hidden -> NetzFensterAnschliessen; no
