#pragma once
// What the hit processing (and the series and new-target steps beside it) tells the windows
// that show part of its result or belong to the target type. The processing emits; the
// windows' side (connected where the windows are built) answers, so the processing itself
// names no window. Every signal is delivered directly, inside the step
// that emits it, so what is shown keeps its place in the order of the steps.
#include <QObject>
#include <QString>

namespace rux {

class SchussMeldungen : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SchussMeldungen() override = default;

signals:
    // The shot editor's readouts (SchussEditorSchilder) changed: a loaded editor shows them.
    void SchussEditorSchilderGeaendert();
    // Prize competition nr (1 to 30) got its last shot: its button can no longer start it.
    void PreisWettbewerbBeendet(int nr);
    // The companion windows of a target type: the manual target lift (KST) loaded and
    // shown, or unloaded; the dZORM window shown (loaded when needed).
    void KSTZeigen();
    void KSTEntladen();
    void DZORMZeigen();
    // The window registered under name is unloaded when it is loaded.
    void FensterEntladen(const QString& name);
};

// Created on first use, kept to the end of the process.
SchussMeldungen& SchussMelder();

} // namespace rux
