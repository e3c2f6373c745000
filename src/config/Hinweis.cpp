#include "config/Hinweis.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "lang/fenster/TexteSetzen.h"
#include "platform/Paths.h"
#include "print/Ausdruck.h"
#include "config/SchussDaten.h"
#include "target/Scheibe.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <array>
#include <optional>

namespace rux {

namespace {

// The picture files of the notices, warning, information and the general symbol, and the
// platform's own symbols that stand in for a file that is missing or unreadable.
constexpr const char* BildDateien[3] = {"HAchtung.gif", "HInfo.gif", "HSymgr.gif"};
constexpr QStyle::StandardPixmap BildErsatz[3] = {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation,
                                                  QStyle::SP_MessageBoxQuestion};

// The three pictures of one program folder, each read once: reading and decoding the
// picture for every notice (a folder listing to find the file whatever its case, the file,
// the image plugins) cost more than the rest of a hit that shows a notice. Owned by the
// application, so the pixmaps go before it does.
class BildSpeicher : public QObject {
public:
    using QObject::QObject;
    QString ordner;
    std::array<std::optional<QPixmap>, 3> bilder;
};

BildSpeicher* bildSpeicher(bool anlegen)
{
    static QPointer<BildSpeicher> speicher;
    if (!speicher && anlegen)
        speicher = new BildSpeicher(QCoreApplication::instance());
    return speicher;
}

// Picture art (0 warning, 1 information, 2 general symbol) of the current program folder.
template <class Ersatz>
QPixmap HinweisBild(int art, Ersatz ersatz)
{
    BildSpeicher& s = *bildSpeicher(true);
    const QString ordner = platform::ProgramFolder();
    if (s.ordner != ordner) {
        s.ordner = ordner;
        s.bilder = {};
    }
    std::optional<QPixmap>& bild = s.bilder[art];
    if (!bild) {
        QImageReader reader(platform::FindNoCase(ordner, QString::fromLatin1(BildDateien[art])));
        reader.setDecideFormatFromContent(true);
        const QImage gelesen = reader.read();
        bild = !gelesen.isNull() ? QPixmap::fromImage(gelesen) : ersatz(BildErsatz[art]);
    }
    return *bild;
}

} // namespace

// The window of the notice. Its state (answer, print request, notice number) lives in
// the module, which outlives the window: the window is unloaded when a notice ends while
// the waiting caller still reads the answer.
class HinweisForm : public Form {
public:
    static constexpr const char* FormName = "Hinweis";

    HinweisForm()
        : Form(QString::fromLatin1(FormName))
    {
        // Fixed single border, no control box, no minimise or maximise button.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setWindowTitle(QStringLiteral("Hinweis"));
        setFixedSize(Tw(8085), Tw(3450));

        HinweisText = new QLabel(this);
        HinweisText->setObjectName(QStringLiteral("HinweisText"));
        // The message as it stands: a server message it quotes is never read as markup.
        HinweisText->setTextFormat(Qt::PlainText);
        HinweisText->setGeometry(TwRect(120, 120, 7815, 1575));
        HinweisText->setFont(ArialSchrift(15.75, true));
        HinweisText->setWordWrap(true);
        HinweisText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

        auto* linie = new QFrame(this);
        linie->setObjectName(QStringLiteral("Linie"));
        linie->setFrameShape(QFrame::HLine);
        linie->setFrameShadow(QFrame::Sunken);
        linie->setGeometry(TwRect(120, 1800 - 15, 7800, 30));

        Bild_Hinweis = new QLabel(this);
        Bild_Hinweis->setObjectName(QStringLiteral("Bild_Hinweis"));
        Bild_Hinweis->setGeometry(TwRect(480, 2040, 1215, 1215));
        Bild_Hinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);

        Bestaetigen = new QPushButton(QStringLiteral("Ok"), this);
        Bestaetigen->setObjectName(QStringLiteral("Bestaetigen"));
        Bestaetigen->setGeometry(TwRect(2640, 2400, 2055, 615));
        Bestaetigen->setFont(ArialSchrift(15.75, true));
        Bestaetigen->installEventFilter(this);

        Abrechen = new QPushButton(QStringLiteral("Abbruch"), this);
        Abrechen->setObjectName(QStringLiteral("Abrechen"));
        Abrechen->setGeometry(TwRect(5400, 2400, 2175, 615));
        Abrechen->setFont(ArialSchrift(15.75, true));
        Abrechen->installEventFilter(this);

        AutoEnd = new QTimer(this);
        AutoEnd->setObjectName(QStringLiteral("AutoEnd"));
        QObject::connect(AutoEnd, &QTimer::timeout, this, [] { Hinweis().AutoEnd_Timer(); });

        ImArbeitsbereichZentrieren();
        Texte_Setzen_Hinweis();
    }

    bool Form_Unload() override
    {
        const bool verweigert = Hinweis().HinweisMeldung == 10;
        HinweisOffen = 0;
        Scheibe().Scheiben_Aufbau();
        if (!verweigert)
            AutoEnd->stop();
        return !verweigert;
    }

    // Picture 1 warning, 2 information, any other the general symbol, from the program
    // folder. A missing or unreadable file shows the platform's own symbol of that kind.
    void BildLaden(int Bild)
    {
        const int art = Bild == 1 ? 0 : Bild == 2 ? 1 : 2;
        BildDatei = QString::fromLatin1(BildDateien[art]);
        Bild_Hinweis->setPixmap(HinweisBild(art, [this](QStyle::StandardPixmap ersatz) {
            return style()->standardIcon(ersatz).pixmap(Tw(960), Tw(960));
        }));
    }

    QLabel* HinweisText = nullptr;
    QLabel* Bild_Hinweis = nullptr;
    QPushButton* Bestaetigen = nullptr;
    QPushButton* Abrechen = nullptr;
    QTimer* AutoEnd = nullptr;
    QString BildDatei;  // the picture file of the current notice

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate && isVisible() && Fenster::Suchen(Name()) == this) {
            // Activation: the notice is shown and unanswered.
            Hinweis().HinweisMeldung = 10;
            Texte_Setzen_Hinweis();
            if (Fenster::IsLoaded(QStringLiteral("Menu")))
                Fenster::Unload(QStringLiteral("Menu"));  // the menu only hides itself
            HinweisOffen = 1;
        } else if (e->type() == QEvent::WindowDeactivate && isVisible()) {
            lower();
        }
        return Form::event(e);
    }

    // The buttons answer on the press of the left mouse button; they have no click
    // action, so neither Enter, Space nor another mouse button answers a notice.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            auto* knopf = static_cast<QPushButton*>(o);
            if (knopf->isEnabled()) {
                if (o == Bestaetigen)
                    Hinweis().Bestaetigen_MouseDown();
                else if (o == Abrechen)
                    Hinweis().Abrechen_MouseDown();
                return true;
            }
        }
        return Form::eventFilter(o, e);
    }
};

namespace {

HinweisForm* geladen()
{
    return dynamic_cast<HinweisForm*>(Fenster::Suchen(QString::fromLatin1(HinweisForm::FormName)));
}

} // namespace

Form* HinweisModul::Fenster() const
{
    return geladen();
}

int HinweisModul::HinweisFenster(const QString& Text, int Bild, const QString& Titel, int Knopf, int Ausdruck)
{
    ++nummer_;
    LetzterText = Text;
    LetztesBild = Bild;
    LetzterTitel = Titel;
    LetzterKnopf = Knopf;
    LetzterAusdruck = Ausdruck;
    HinweisForm& f = rux::Fenster::Laden<HinweisForm>();

    mAusdruck = (Ausdruck == 1) ? 1 : 0;
    HinweisMeldung = 0;
    f.AutoEnd->stop();

    f.BildLaden(Bild);

    bool ok = true;
    bool abbruch = false;
    bool abbruchVorgabe = false;
    int intervall = 5000;
    bool selbstSchliessen = true;
    switch (Knopf) {
    case 1:
    case 2:
        abbruch = true;
        abbruchVorgabe = true;
        break;
    case 3:
        ok = false;
        abbruchVorgabe = true;
        intervall = 60000;
        break;
    case 4:
        abbruch = true;
        abbruchVorgabe = true;
        intervall = 10000;
        selbstSchliessen = false;
        break;
    case 5:
        intervall = 10000;
        break;
    default:
        break;
    }
    f.Bestaetigen->setEnabled(ok);
    f.Abrechen->setEnabled(abbruch);
    f.Abrechen->setDefault(abbruchVorgabe);
    f.Bestaetigen->setDefault(!abbruchVorgabe);
    f.AutoEnd->setInterval(intervall);
    if (selbstSchliessen)
        f.AutoEnd->start();

    f.show();
    f.raise();
    f.activateWindow();
    // Shown counts as open, also when the window manager does not activate the window:
    // F6 and F8 must reach the notice.
    HinweisOffen = 1;

    f.HinweisText->setText(Text);
    f.setWindowTitle(Titel);
    return 0;
}

void HinweisModul::AusdruckAbfrage()
{
    if (mAusdruck != 1 || LinienEinstellungen.AusdruckNachMatch == 0)
        return;
    if (DefWahr(AktScheibe.Probe))
        return;
    if (static_cast<double>(MatchDaten.Anzahl) != DefZahl(AktWettbewerb.GesamtSchussZahl))
        return;
    AusdruckStarten();
}

void HinweisModul::Show()
{
    if (HinweisForm* f = geladen(); f && !f->isVisible())
        f->show();
}

void HinweisModul::Hide()
{
    if (HinweisForm* f = geladen())
        f->hide();
}

bool HinweisModul::Unload()
{
    HinweisForm* f = geladen();
    return f ? rux::Fenster::Unload(f) : true;
}

void HinweisModul::Bestaetigen_MouseDown()
{
    HinweisMeldung = 1;
    Unload();
    AusdruckAbfrage();
}

void HinweisModul::Abrechen_MouseDown()
{
    HinweisMeldung = 2;
    Unload();
    AusdruckAbfrage();
}

void HinweisModul::AutoEnd_Timer()
{
    HinweisMeldung = 0;
    if (HinweisForm* f = geladen()) {
        f->AutoEnd->stop();
        f->hide();
    }
    Scheibe().Scheiben_Aufbau();
    Unload();
    AusdruckAbfrage();
}

void HinweisModul::BilderVergessen()
{
    if (BildSpeicher* s = bildSpeicher(false)) {
        s->ordner.clear();
        s->bilder = {};
    }
}

HinweisModul& Hinweis()
{
    static HinweisModul modul;
    return modul;
}

void HinweisZuruecksetzen()
{
    HinweisOffen = 0;
}

} // namespace rux
