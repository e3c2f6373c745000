#pragma once
// The target view's window: a borderless square that paints the module's image, with the
// eight arrow buttons in the margin, the coordinate readout, the statistics strip and the
// stretched target picture over it. It follows the module (target/Scheibe.h) through
// direct connections and keeps the module's record of its size and resolution current.
#include "config/fenster/Fenster.h"
#include "target/Scheibe.h"

#include <QImage>
#include <QPushButton>
#include <functional>

namespace rux {

// The image control that shows a picture stretched to its own size. A left press and a
// click call their handlers (the lane's mouse convention takes right and middle).
class BildAnzeige : public QWidget {
public:
    explicit BildAnzeige(QWidget* parent);
    void SetPicture(const QImage& Bild);
    const QImage& Picture() const { return bild_; }
    std::function<void()> BeiMausDruck;
    std::function<void()> BeiKlick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage bild_;
};

class ScheibeFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "Scheibe";
    ScheibeFenster();
    ~ScheibeFenster() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Tells the module the window's place and resolution.
    void melden();

    // The part of the view changed and not yet painted.
    QRect offen_;
};

// The target window, loaded with its first use (or when the module asks for it) and kept
// until it is unloaded.
ScheibeFenster& ScheibeFensterLaden();

// Makes the module's requests to load its window reach ScheibeFensterLaden (start-up; the
// connection is made once).
void ScheibeFensterAnbinden();

// Connects the module's requests for the companion windows of the target kinds (the manual
// target lift, the dZORM panel) to those windows; once per run (FensterAnschliessen).
void ScheibeFensterAnschliessen();

} // namespace rux
