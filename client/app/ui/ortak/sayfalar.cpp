/*
 * Builds the pieces that list pages share: scroll areas, empty states, filter chips, the
 * first-load card, error handlers and a delayed search. A load failure passes through
 * liste_hatasi, which shows it on the IlkYukleme card while nothing has loaded yet and in a
 * warning box afterwards. Both ways take their wording from hata_yazisi. The card's retry button
 * only emits tekrar_dene, so the page connected to it must start the new request.
 */
#include "ortak/sayfalar.h"

#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"
#include "stil.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The scroll area takes ownership of icerik. The content follows the area's width, and with the
// horizontal bar off, anything whose minimum width is larger is cut off.
QScrollArea* _kaydirilabilir(QWidget* icerik)
{
    auto* alan = new QScrollArea;
    alan->setWidgetResizable(true);
    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidget(icerik);
    return alan;
}

ModulSayfasi::ModulSayfasi(const Modul& modul, QWidget* ust) : QWidget(ust), anahtar_(modul.anahtar)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    auto* kart = new Kart;
    auto* bos = new BosDurum(modul.ikon, modul.bos_baslik, modul.bos_aciklama, modul.bos_dugme,
                             modul.kategori.isEmpty() ? QStringLiteral("takvim") : modul.kategori);
    kart->icerik->addWidget(bos);
    d->addWidget(kart);
    connect(bos, &BosDurum::tiklandi, this, [this] { emit eylem(anahtar_); });
}

namespace {

// A validation sentence is not a server failure: show the server text for anything else.
QString hata_yazisi(const Hata& h)
{
    return h.tur == Hata::Tur::Dogrulama ? gosterilecek_metin(Hata::diger(h.mesaj)) : gosterilecek_metin(h);
}

} // namespace

// The handler may run after the window has closed; the QPointer is then null and the warning still
// appears, without a parent.
std::function<void(const Hata&)> _hata(QWidget* ust, const QString& baslik)
{
    QPointer<QWidget> p(ust);
    return [p, baslik](const Hata& h) {
        kancalar::uyari(p, baslik, hata_yazisi(h));
    };
}

// The row is returned without a parent, so the caller must place it in a layout. Its buttons and
// their group belong to the row and are deleted with it, after which the pointers in dugmeler are
// invalid.
FiltreSatiri filtre_dugmeleri(const FiltreSecenekleri& secenekler,
                              std::function<void(const QString&)> tiklandi)
{
    FiltreSatiri s;
    s.satir = new QWidget;
    s.satir->setObjectName(QStringLiteral("saydam"));
    auto* duzen = new QHBoxLayout(s.satir);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(4);
    auto* grup = new QButtonGroup(s.satir);
    grup->setExclusive(true);
    for (const auto& [anahtar, baslik] : secenekler) {
        auto* d = new QToolButton;
        d->setObjectName(QStringLiteral("cip_dugme"));
        d->setText(baslik);
        d->setCheckable(true);
        d->setFont(yazi(QStringLiteral("caption")));
        d->setCursor(Qt::PointingHandCursor);
        grup->addButton(d);
        duzen->addWidget(d);
        s.dugmeler.insert(anahtar, d);
        // Uses clicked and not toggled, so setting a chip from code does not call tiklandi, while
        // clicking the chip that is already checked does. The key is captured with an initialiser
        // because C++17 does not allow a structured binding to be captured directly.
        QObject::connect(d, &QToolButton::clicked, s.satir, [tiklandi, anahtar = anahtar] {
            if (tiklandi)
                tiklandi(anahtar);
        });
    }
    // Checks the first chip without calling tiklandi; the caller has to apply that first filter
    // itself.
    if (!secenekler.isEmpty())
        s.dugmeler.value(secenekler.first().first)->setChecked(true);
    duzen->addStretch(1);
    return s;
}

Kart* bos_kart(const QString& anahtar, std::function<void()> tiklandi)
{
    auto* kart = new Kart;
    const Modul* m = modul_bul(anahtar);
    // Used when modul_bul finds nothing: the card then gets the tray icon and empty texts. It is a
    // local that the reference below may bind to, so that reference must not be kept beyond this
    // function.
    const Modul bos{anahtar, anahtar, QStringLiteral("tray"), QStringLiteral("notr"), QString(),
                    QString(), std::nullopt};
    const Modul& modul = m ? *m : bos;
    auto* durum = new BosDurum(modul.ikon, modul.bos_baslik, modul.bos_aciklama, modul.bos_dugme,
                               modul.kategori.isEmpty() ? QStringLiteral("takvim") : modul.kategori);
    kart->icerik->addWidget(durum);
    QObject::connect(durum, &BosDurum::tiklandi, kart, [tiklandi] {
        if (tiklandi)
            tiklandi();
    });
    return kart;
}

IlkYukleme::IlkYukleme(QWidget* ust) : Kart(QString(), false, ust)
{
    setObjectName(QStringLiteral("ilk_yukleme"));
    auto* orta = new QVBoxLayout;
    orta->setSpacing(bosluk("space-3"));
    orta->addStretch(1);
    satir = etiket(QString(), QStringLiteral("body"), true, true);
    satir->setAlignment(Qt::AlignCenter);
    orta->addWidget(satir);
    tekrar = new QPushButton(QStringLiteral(" Tekrar dene"));
    tekrar->setIcon(ikon(QStringLiteral("arrow-clockwise")));
    tekrar->setFont(yazi(QStringLiteral("body-strong")));
    tekrar->setCursor(Qt::PointingHandCursor);
    tekrar->setAccessibleName(QStringLiteral("Tekrar dene"));
    orta->addWidget(tekrar, 0, Qt::AlignHCenter);
    orta->addStretch(1);
    icerik->addLayout(orta, 1);
    connect(tekrar, &QPushButton::clicked, this, [this] {
        // The loading state is set before the signal, so a handler that fails immediately can call
        // basarisiz without its message being overwritten.
        yukleniyor();
        emit tekrar_dene();
    });
    yukleniyor();
}

void IlkYukleme::yukleniyor()
{
    satir->setText(QStringLiteral("Yükleniyor…"));
    tekrar->hide();
}

void IlkYukleme::basarisiz(const QString& metin_)
{
    satir->setText(QStringLiteral("Liste yüklenemedi: ") + metin_);
    tekrar->show();
}

std::function<void(const Hata&)> liste_hatasi(QStackedWidget* yigin, IlkYukleme* ilk, const QString& baslik)
{
    QPointer<QStackedWidget> y(yigin);
    QPointer<IlkYukleme> i(ilk);
    auto kutu = _hata(yigin, baslik);
    return [y, i, kutu](const Hata& h) {
        // If the page is gone when the answer arrives, the failure is dropped, unlike with _hata
        // alone.
        if (!y || !i)
            return;
        // Once a list has loaded, the current page stays in place and the failure only opens a
        // box.
        if (i->yuklendi()) {
            kutu(h);
            return;
        }
        i->basarisiz(hata_yazisi(h));
        // The card must already be a page of this stack, as setCurrentWidget requires.
        y->setCurrentWidget(i);
    };
}

#include "moc_sayfalar.cpp"

// Runs the search once typing has paused for 250 ms, because each change restarts the single-shot
// timer: changes at 0, 100 and 200 ms lead to one call at about 450 ms. Text set from code counts
// as a change too. The timer belongs to the line edit and is deleted with it.
QTimer* arama_gecikmesi(QLineEdit* arama, std::function<void()> is)
{
    auto* zamanlayici = new QTimer(arama);
    zamanlayici->setSingleShot(true);
    zamanlayici->setInterval(250);
    QObject::connect(arama, &QLineEdit::textChanged, zamanlayici, qOverload<>(&QTimer::start));
    QObject::connect(zamanlayici, &QTimer::timeout, arama, std::move(is));
    return zamanlayici;
}
