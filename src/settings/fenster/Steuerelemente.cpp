/*
 * Builds the settings window's own controls: the tab control, a colour sample, and the drive and
 * folder lists. A click on a tab header passes through the button group to setTab, which swaps the
 * pages and then signals the change. The drive list turns a folder into the mapped prefix that
 * holds it, and Wurzel turns a prefix back into its local folder. The folder list refills itself
 * in setPath, whether code or the operator chose the folder, and reports the new path once it is
 * filled.
 */
#include "settings/fenster/Steuerelemente.h"

#include "config/fenster/Fenster.h"
#include "platform/Paths.h"
#include "target/Farbe.h"

#include <QButtonGroup>
#include <QDir>
#include <QPainter>
#include <QPushButton>

namespace rux {

// ---- tab control ----------------------------------------------------------------------------

SystemKarteiWidget::SystemKarteiWidget(int Zeilen, int Spalten, double ReiterHoehe, QWidget* parent)
    : QWidget(parent)
    , zeilen_(Zeilen)
    , spalten_(Spalten)
    , reiterHoehe_(ReiterHoehe)
    , gruppe_(new QButtonGroup(this))
{
    gruppe_->setExclusive(true);
    for (int n = 0; n < Zeilen * Spalten; ++n) {
        auto* r = new QPushButton(this);
        r->setObjectName(QStringLiteral("SystemKarteiReiter%1").arg(n));
        r->setCheckable(true);
        // Without click focus, a mouse click on a header leaves the keyboard focus where it was.
        r->setFocusPolicy(Qt::TabFocus);
        gruppe_->addButton(r, n);
        reiter_.push_back(r);
        // A page spans the whole tab control, so that its controls keep the tab control's
        // coordinates; only the selected tab's page is shown, under the tab rows.
        auto* s = new QWidget(this);
        s->setObjectName(QStringLiteral("SystemKarteiSeite%1").arg(n));
        s->setVisible(n == 0);
        seiten_.push_back(s);
    }
    // Each page covers the whole control and would lie over the headers created before it, so the
    // headers are lifted once all pages exist.
    for (QPushButton* r : reiter_)
        r->raise();
    reiter_[0]->setChecked(true);
    // idClicked comes from a click, not from setChecked, so setTab can check a button without
    // calling itself again.
    connect(gruppe_, &QButtonGroup::idClicked, this, [this](int n) { setTab(n); });
    anordnen();
}

// An index out of range is ignored, and choosing the current tab again signals nothing. Receivers
// of TabGewechselt find the new page already shown; they get the new index first, then the old
// one.
void SystemKarteiWidget::setTab(int n)
{
    if (n < 0 || n >= Tabs())
        return;
    reiter_[size_t(n)]->setChecked(true);
    if (n == tab_)
        return;
    const int alt = tab_;
    tab_ = n;
    seiten_[size_t(alt)]->hide();
    seiten_[size_t(n)]->show();
    emit TabGewechselt(n, alt);
}

QString SystemKarteiWidget::TabCaption(int n) const
{
    return n >= 0 && n < Tabs() ? reiter_[size_t(n)]->text().replace(QStringLiteral("&&"), QStringLiteral("&")) : QString();
}

void SystemKarteiWidget::setTabCaption(int n, const QString& text)
{
    // A tab caption is shown as it stands: "Tests & Demos" keeps its "&" (a button would
    // take it for the mark of a shortcut letter).
    if (n >= 0 && n < Tabs())
        reiter_[size_t(n)]->setText(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

QWidget* SystemKarteiWidget::Seite(int n) const
{
    return n >= 0 && n < Tabs() ? seiten_[size_t(n)] : nullptr;
}

void SystemKarteiWidget::resizeEvent(QResizeEvent*)
{
    anordnen();
}

void SystemKarteiWidget::anordnen()
{
    const int kopf = Form::Tw(reiterHoehe_ * zeilen_);
    const int b = width() / spalten_;
    const int h = Form::Tw(reiterHoehe_);
    for (int n = 0; n < Tabs(); ++n) {
        const int zeile = n / spalten_, spalte = n % spalten_;
        // The last column takes the remainder of the division: at width 503 with 5 columns, four
        // headers are 100 wide and the last 103.
        const int breite = spalte == spalten_ - 1 ? width() - spalte * b : b;
        reiter_[size_t(n)]->setGeometry(spalte * b, zeile * h, breite, h);
    }
    for (QWidget* s : seiten_)
        s->setGeometry(0, 0, width(), height());
    kopf_ = kopf;
}

void SystemKarteiWidget::paintEvent(QPaintEvent*)
{
    // The page's border under the tab rows.
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(QRect(0, kopf_, width() - 1, height() - kopf_ - 1));
}

// ---- colour sample ----------------------------------------------------------------------------

Farbfeld::Farbfeld(QWidget* parent)
    : QWidget(parent)
{
}

void Farbfeld::setBackColor(int32_t farbe)
{
    farbe_ = farbe;
    update();
}

void Farbfeld::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The settings window packs the number with red in the lowest byte, then green, then blue, so
    // pure green is 65280.
    p.fillRect(rect(), FarbeAusNummer(static_cast<uint32_t>(farbe_)));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- drive and folder lists -------------------------------------------------------------------

LaufwerkListe::LaufwerkListe(QWidget* parent)
    : QComboBox(parent)
{
    for (const QString& praefix : platform::MappedPrefixes())
        if (findText(praefix) < 0)
            addItem(praefix);
    if (findText(QStringLiteral("/")) < 0)
        addItem(QStringLiteral("/"));
}

QString LaufwerkListe::LaufwerkVon(const QString& ordner)
{
    // The prefix whose local folder holds the folder; the deepest one wins.
    const QString lokal = QDir::cleanPath(ordner);
    QString bestes;
    int tiefe = -1;
    for (const QString& praefix : platform::MappedPrefixes()) {
        const QString wurzel = QDir::cleanPath(platform::MapPath(praefix));
        // The added slash keeps "/data/ab" from counting as inside "/data/a". The root needs its
        // own test, because "/" plus a slash would match no cleaned path.
        const bool darin = lokal == wurzel || wurzel == QLatin1String("/")
            || lokal.startsWith(wurzel + QLatin1Char('/'));
        // With roots "/data" and "/data/x", the folder "/data/x/y" goes to the second, whose
        // length 7 beats 5. Of two prefixes with the same root the first stays.
        if (darin && wurzel.size() > tiefe) {
            bestes = praefix;
            tiefe = int(wurzel.size());
        }
    }
    return bestes.isEmpty() ? QStringLiteral("/") : bestes;
}

QString LaufwerkListe::Wurzel(const QString& laufwerk)
{
    return laufwerk == QLatin1String("/") ? laufwerk : platform::MapPath(laufwerk);
}

void LaufwerkListe::setDrive(const QString& ordner)
{
    const QString lw = LaufwerkVon(ordner);
    int i = findText(lw);
    if (i < 0) {
        addItem(lw);
        i = count() - 1;
    }
    setCurrentIndex(i);
}

OrdnerListe::OrdnerListe(QWidget* parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, &OrdnerListe::eintragGewaehlt);
}

void OrdnerListe::setPath(const QString& ordner)
{
    clear();
    pfad_ = ordner;
    const QDir d(ordner);
    if (!d.isRoot())
        addItem(QStringLiteral(".."));
    // The folder itself, selected, so that a folder without sub-folders does not show as
    // a list of ".." alone.
    auto* selbst = new QListWidgetItem(QLatin1Char('[') + (d.isRoot() ? QDir::toNativeSeparators(d.path()) : d.dirName())
                                       + QLatin1Char(']'));
    // The role data marks this entry as the folder itself; eintragGewaehlt tests it instead of the
    // brackets, which a real folder name may contain.
    selbst->setData(Qt::UserRole, ordner);
    addItem(selbst);
    setCurrentItem(selbst);
    for (const QString& u : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        addItem(u);
    // Sent on every call, even when the folder is unchanged.
    emit PathChanged(ordner);
}

void OrdnerListe::eintragGewaehlt(QListWidgetItem* eintrag)
{
    if (!eintrag)
        return;
    const QString name = eintrag->text();
    if (eintrag->data(Qt::UserRole).isValid())
        return;  // the folder shown already
    // From "/a/b", ".." gives "/a" and "c" gives "/a/b/c".
    QString ziel = name == QLatin1String("..") ? QDir::cleanPath(pfad_ + QStringLiteral("/.."))
                                                : QDir::cleanPath(pfad_ + QLatin1Char('/') + name);
    // setPath clears the list and deletes eintrag with it, so the item must not be used after this
    // call.
    setPath(ziel);
}

} // namespace rux
