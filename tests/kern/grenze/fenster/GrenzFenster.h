#pragma once
// A window header beside a source of the core (GrenzProbeRelativ.cpp): found by the quote
// form of an include, unless the build refuses it. It needs nothing out of the core's reach
// itself, so only the refusal keeps the probe from compiling.
class QWidget;

struct GrenzFenster {
    QWidget* fenster = nullptr;
};
