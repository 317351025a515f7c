// Shows every shared widget and field kind so the look can be checked against the tokens.
//   vitrin [--olcek 1.15] [--resim klasor]   (--resim: writes PNG screenshots and quits; the last
//   two are the login window with the keyboard on a card and a question box)

#include "hesap/giris_penceresi.h"
#include "ortak/bilesenler.h"
#include "ortak/form.h"
#include "ortak/kancalar.h"
#include "moduller.h"
#include "oturum.h"
#include "ortak/sayfalar.h"
#include "ortak/secici.h"
#include "stil.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class UzunForm : public FormDiyalogu
{
public:
    explicit UzunForm(QWidget* ust) : FormDiyalogu(QStringLiteral("Dosyayı düzenle"), 560, ust)
    {
        // The id makes mevcut look like a stored record, in line with the edit title. mevcut,
        // SILME and all the fields are in place before boyutla() runs as the last call; keep new
        // fields above it.
        mevcut = Kayit{{"id", "d1"}};
        SILME = silme_ayari(QStringLiteral("evrak_sil"));
        govde->addWidget(alan(QStringLiteral("Esas no"), new QLineEdit(QStringLiteral("2024/15 E."))));
        govde->addWidget(yan_yana({alan(QStringLiteral("Tarih"), new TarihKutusu(true)),
                                   alan(QStringLiteral("Saat"), new SaatKutusu)}, {2, 1}));
        govde->addWidget(alan(QStringLiteral("Tür"), new SegmentSecici({{"gelen", "Gelen"}, {"giden", "Giden"}})));
        govde->addWidget(alan(QStringLiteral("Evrak türü"), liste_kutusu(QStringLiteral("evrak_turu"), QStringLiteral("Seç"))));
        // The collapsible part is opened here, so its field adds to the height of the form from
        // the start.
        auto* k = new Katlanir;
        k->alanlar->addWidget(alan(QStringLiteral("Açıklama"), new QLineEdit));
        k->ac(true);
        govde->addWidget(k);
        // Fourteen filler fields, labelled 1 to 14 because the counter starts at 0, make the form
        // long enough to test its height handling.
        for (int i = 0; i < 14; ++i)
            govde->addWidget(alan(QStringLiteral("Ek alan %1").arg(i + 1), new QLineEdit));
        boyutla();
    }

protected:
    // Throws whatever the fields hold, so no record ever comes out of this form. The screenshot
    // run presses kaydet to exercise this refusal.
    Kayit veri() override { throw DogrulamaHatasi(QStringLiteral("Esas numarasını yaz.")); }
    KaydetIslevi kaydet_islevi(const Kayit& v) override
    {
        // Captures the record by value because the returned function can be called after the
        // reference v has gone. The client argument is ignored, so no request is made.
        return [v](ApiIstemcisi&) { return v; };
    }
};

// Wraps a widget in a titled card. The card is returned without a parent; it gets one when the
// caller's layout is installed on a widget.
QWidget* bolum(const QString& baslik, QWidget* icerik)
{
    auto* k = new Kart(baslik);
    k->icerik->addWidget(icerik);
    return k;
}

// Lays the widgets out in one row at their own width: the trailing stretch takes the spare room,
// so they stay on the left. The row becomes their parent and deletes them with itself.
QWidget* satir(const QList<QWidget*>& ogeler)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("saydam"));
    auto* d = new QHBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);
    for (QWidget* o : ogeler)
        d->addWidget(o);
    d->addStretch();
    return w;
}

// The object name is the hook by which a style sheet can tell one kind of button from another, so
// a misspelt name gives a plain button without any error.
QToolButton* arac(const QString& ad, const QString& metin, bool secilebilir = false, bool secili = false)
{
    auto* b = new QToolButton;
    b->setObjectName(ad);
    b->setText(metin);
    // Must come before setChecked(), which Qt ignores on a button that is not checkable. For the
    // same reason secili has no effect when secilebilir is false.
    b->setCheckable(secilebilir);
    b->setChecked(secili);
    return b;
}

} // namespace

// Builds the whole window first, then either leaves it open for use or, with --resim and a folder,
// queues a chain of timers that runs inside exec(). Those timers use the locals of this function
// by reference, which works because exec() returns before they go out of scope.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStringList a = app.arguments();
    const int oi = a.indexOf(QStringLiteral("--olcek"));
    yazi_tiplerini_yukle();
    // The scale is set before uygulama_qss() is called, since the sheet is built once and nothing
    // here rebuilds it. An --olcek at the end of the line, with no value after it, is ignored.
    if (oi >= 0 && oi + 1 < a.size())
        yazi_olcegi_ayarla(a[oi + 1].toDouble());
    app.setStyleSheet(uygulama_qss());
    app.setWindowIcon(program_simgesi());
    // Opens a session without a client, since no server is involved. The one list supplied is
    // evrak_turu, the key that UzunForm asks liste_kutusu for.
    oturum().ac(nullptr, Kayit::object(),
                Kayit{{"kullanici_listeleri_cekirdek", {{"evrak_turu", {"Dilekçe", "Tebligat", "Bilirkişi raporu"}}}}});

    // Lives on the stack and is declared after app, so it is destroyed first, as Qt requires of
    // widgets. Everything laid out inside it goes with it.
    QWidget pencere;
    pencere.setWindowTitle(QStringLiteral("Avelora vitrin"));
    auto* ana = new QHBoxLayout(&pencere);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);

    // Side menu.
    auto* yan = new QFrame;
    yan->setObjectName(QStringLiteral("yan_menu"));
    yan->setFixedWidth(210);
    auto* yd = new QVBoxLayout(yan);
    auto* marka = new QLabel;
    marka->setPixmap(logo_pixmap(32));
    yd->addWidget(satir({marka, etiket(QStringLiteral("Avelora"), QStringLiteral("wordmark"))}));
    // Only the first entry is marked as selected. The flag sets both the checked state and the
    // icon colour, so the two must come from the same value.
    for (const auto& [ik, ad, secili] : QList<std::tuple<QString, QString, bool>>{
             {"sun", "Bugün", true}, {"folders", "Dosyalar", false}, {"address-book", "Rehber", false}}) {
        auto* m = arac(QStringLiteral("menu_ogesi"), QStringLiteral("  ") + ad, true, secili);
        m->setIcon(ikon(ik, secili ? QStringLiteral("on-brand") : QStringLiteral("ink")));
        m->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Lets each entry stretch across the fixed width of the menu instead of shrinking to its
        // text.
        m->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        yd->addWidget(m);
    }
    yd->addStretch();
    auto* kunye = new QLabel(QStringLiteral("Sürüm 0.1.0"));
    kunye->setObjectName(QStringLiteral("menu_kunye"));
    yd->addWidget(kunye);
    ana->addWidget(yan);

    auto* icerik = new QWidget;
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(24, 16, 24, 24);
    d->setSpacing(16);

    auto* ust = new QWidget;
    ust->setObjectName(QStringLiteral("saydam"));
    auto* ud = new QHBoxLayout(ust);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->addWidget(etiket(QStringLiteral("Vitrin"), QStringLiteral("page-title")));
    ud->addStretch();
    auto* kilit = arac(QStringLiteral("ust_simge"), QString());
    kilit->setIcon(QIcon(kilit_pixmap()));
    kilit->setIconSize(QSize(36, 36));
    auto* zil = arac(QStringLiteral("ust_simge"), QString());
    zil->setIcon(QIcon(zil_pixmap()));
    zil->setIconSize(QSize(34, 34));
    auto* profil = arac(QStringLiteral("profil"), QStringLiteral("Av. Elif Yılmaz"));
    profil->setIcon(QIcon(avatar_pixmap(QStringLiteral("Elif"), QStringLiteral("Yılmaz"))));
    profil->setIconSize(QSize(36, 36));
    profil->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The parent given here is what frees the menu: setMenu() does not take ownership.
    auto* pmenu = new QMenu(profil);
    pmenu->addAction(ikon(QStringLiteral("user")), QStringLiteral("Profil"));
    pmenu->addSeparator();
    pmenu->addAction(ikon(QStringLiteral("sign-out")), QStringLiteral("Çıkış yap"));
    profil->setMenu(pmenu);
    // Opens the menu on press, without the delay of the default mode; the button has no action of
    // its own.
    profil->setPopupMode(QToolButton::InstantPopup);
    ud->addWidget(kilit);
    ud->addWidget(zil);
    ud->addWidget(profil);
    d->addWidget(ust);

    auto* bant = new QFrame;
    bant->setObjectName(QStringLiteral("bant"));
    auto* bd = new QHBoxLayout(bant);
    bd->addWidget(new QLabel(QStringLiteral("Sunucu ayarlı değil: geliştirme görünümü.")));
    d->addWidget(bant);

    // Two columns: on the left the buttons in row 0, the lists in row 1 and the hero in row 2; on
    // the right the fields across rows 0 and 1 and the module page in row 2. The grid has no
    // parent until addLayout() puts it under icerik, which then adopts the widgets.
    auto* izgara = new QGridLayout;
    izgara->setSpacing(16);

    // Buttons and chips.
    auto* dugmeler = new QWidget;
    dugmeler->setObjectName(QStringLiteral("saydam"));
    auto* dd = new QVBoxLayout(dugmeler);
    dd->setContentsMargins(0, 0, 0, 0);
    auto* birincil = new QPushButton(ikon(QStringLiteral("plus"), QStringLiteral("on-brand")), QStringLiteral("Yeni dosya"));
    birincil->setObjectName(QStringLiteral("birincil"));
    auto* baglanti = new QPushButton(QStringLiteral("Tümünü gör"));
    baglanti->setObjectName(QStringLiteral("baglanti"));
    auto* ikd = arac(QStringLiteral("ikon_dugme"), QString());
    ikd->setIcon(ikon(QStringLiteral("dots-three")));
    dd->addWidget(satir({new QPushButton(QStringLiteral("Vazgeç")), birincil, baglanti, ikd}));
    // The checkable buttons are in no exclusive group, so each toggles by itself: clicking Giden
    // does not release Gelen.
    dd->addWidget(satir({arac("alt_sekme", "Genel", true, true), arac("alt_sekme", "Taraflar", true), arac("segment", "Gelen", true, true),
                         arac("segment", "Giden", true)}));
    dd->addWidget(satir({arac("cip_dugme", "Tümü", true, true), arac("cip_dugme", "Açık", true), cip("Takvim", "takvim"),
                         cip("3 gün kaldı", "sure"), cip("Evrak", "evrak"), cip("Ödeme", "finans"), cip("Nötr")}));
    auto* onay = new QCheckBox(QStringLiteral("Hatırlat"));
    onay->setChecked(true);
    dd->addWidget(satir({onay, new QCheckBox(QStringLiteral("Kapalı")), etiket(QStringLiteral("İkincil metin"), "caption", true)}));
    auto* hata = new QLabel(QStringLiteral("Esas numarasını yaz."));
    hata->setObjectName(QStringLiteral("hata"));
    auto* bilgi = new QLabel(QStringLiteral("Bu dosya sana paylaşıldı."));
    bilgi->setObjectName(QStringLiteral("bilgi"));
    dd->addWidget(satir({hata, bilgi}));
    izgara->addWidget(bolum(QStringLiteral("Düğmeler ve çipler"), dugmeler), 0, 0);

    // A card with inputs of every kind.
    auto* alanlar = new QWidget;
    alanlar->setObjectName(QStringLiteral("saydam"));
    auto* ad_ = new QVBoxLayout(alanlar);
    ad_->setContentsMargins(0, 0, 0, 0);
    ad_->setSpacing(12);
    auto* arama = new QLineEdit;
    arama->setObjectName(QStringLiteral("arama"));
    arama->setPlaceholderText(QStringLiteral("Ara…"));
    auto* parola = new QLineEdit(QStringLiteral("gizli"));
    parola->setEchoMode(QLineEdit::Password);
    ad_->addWidget(yan_yana({alan(QStringLiteral("Arama"), arama), alan(QStringLiteral("Parola"), parola)}));
    // The screenshot run casts this to QComboBox without a check, so the helper must go on
    // returning one, or the cast gives null there.
    auto* duz = secim_kutusu({{"hukuk", "Hukuk"}, {"ceza", "Ceza"}, {"idari", "İdari"}}, QStringLiteral("Seçilmedi"));
    auto* sehir = new Secici(true, QStringLiteral("sehir"), QStringLiteral("Şehir seç"));
    for (const char* s : {"Adana", "Ankara", "Antalya", "Bursa", "Iğdır", "Isparta", "İstanbul", "İzmir", "Kocaeli", "Konya", "Muğla", "Trabzon"})
        sehir->addItem(QString::fromUtf8(s), QString::fromUtf8(s));
    ad_->addWidget(yan_yana({alan(QStringLiteral("Yargı kolu"), duz), alan(QStringLiteral("Şehir"), sehir)}));
    ad_->addWidget(yan_yana({alan(QStringLiteral("Duruşma günü"), new TarihKutusu), alan(QStringLiteral("Saat"), new SaatKutusu),
                             alan(QStringLiteral("Tutar"), new QDoubleSpinBox)}));
    ad_->addWidget(yan_yana({alan(QStringLiteral("Dosya"), new DosyaSecici), alan(QStringLiteral("Kişi"), new KisiKutusu)}));
    auto* not_ = new QPlainTextEdit(QStringLiteral("Not kutusu: sekiz satır görünür."));
    satir_yuksekligi(not_, 3);
    ad_->addWidget(alan(QStringLiteral("Not"), not_, QStringLiteral("Yasal dayanak: HMK m. 90")));
    // Starts at row 0, column 1 and spans two rows and one column, beside the buttons and the list
    // card.
    izgara->addWidget(bolum(QStringLiteral("Kart içinde alanlar"), alanlar), 0, 1, 2, 1);

    // Lists, tabs, hero, warning, empty state.
    auto* liste = new QWidget;
    liste->setObjectName(QStringLiteral("saydam"));
    auto* ld = new QVBoxLayout(liste);
    ld->setContentsMargins(0, 0, 0, 0);
    auto* sekmeler = new QTabWidget;
    auto* tablo = new QTableWidget(3, 3);
    tablo->setHorizontalHeaderLabels({QStringLiteral("Esas no"), QStringLiteral("Birim"), QStringLiteral("Son gün")});
    // Cell texts count from 1 while the indexes count from 0: r = 1, c = 2 gives "Hücre 2.3". The
    // table owns the items it is given.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            tablo->setItem(r, c, new QTableWidgetItem(QStringLiteral("Hücre %1.%2").arg(r + 1).arg(c + 1)));
    tablo->verticalHeader()->hide();
    // Selects the second row, so the selection colour can be seen between two unselected rows.
    tablo->selectRow(1);
    tablo->setFixedHeight(150);
    sekmeler->addTab(tablo, QStringLiteral("Tablo"));
    sekmeler->addTab(new QListWidget, QStringLiteral("Liste"));
    ld->addWidget(sekmeler);
    auto* uyari = new QFrame;
    uyari->setObjectName(QStringLiteral("uyari"));
    auto* ud2 = new QHBoxLayout(uyari);
    ud2->addWidget(new QLabel(QStringLiteral("Süresi geçmiş 2 iş var.")));
    ld->addWidget(uyari);
    izgara->addWidget(bolum(QStringLiteral("Liste ve uyarı"), liste), 1, 0);

    auto* hero = new QFrame;
    hero->setObjectName(QStringLiteral("hero"));
    auto* hd = new QVBoxLayout(hero);
    hd->setContentsMargins(16, 12, 16, 16);
    hd->addWidget(etiket(QStringLiteral("Bu ay tahsil edilen"), QStringLiteral("caption")));
    hd->addWidget(etiket(QStringLiteral("48.250 ₺"), QStringLiteral("hero-number")));
    izgara->addWidget(hero, 2, 0);
    Modul m{"notlar", "Notlar", "note", "finans", "Henüz not yok",
            "Aklındakileri not al; hatırlatma kur, önemli olanı sabitle.", QStringLiteral("Not ekle")};
    auto* modul = new ModulSayfasi(m);
    izgara->addWidget(modul, 2, 1);
    d->addLayout(izgara);

    auto* form_ac = new QPushButton(QStringLiteral("Uzun formu aç"));
    d->addWidget(form_ac, 0, Qt::AlignLeft);
    d->addStretch();
    // The stretch of 1 gives the scrolling content all the width the menu leaves: at the starting
    // size, 1500 - 210 = 1290 pixels, as the outer layout has no margins or spacing.
    ana->addWidget(_kaydirilabilir(icerik), 1);

    // Null until form_ac is clicked, then the form opened last. The click handler and the
    // screenshot steps share this variable by reference.
    UzunForm* form = nullptr;
    QObject::connect(form_ac, &QPushButton::clicked, &pencere, [&] {
        form = new UzunForm(&pencere);
        form->show();
    });

    pencere.resize(1500, 960);
    pencere.show();

    const int ri = a.indexOf(QStringLiteral("--resim"));
    // Without a folder after --resim the program stays an ordinary interactive window.
    if (ri >= 0 && ri + 1 < a.size()) {
        const QString klasor = a[ri + 1];
        // Saving a picture does not create directories, so the folder and its missing parents are
        // made first.
        QDir().mkpath(klasor);
        // Open the selector, a combo list and the form one after the other, grabbing the screen.
        auto ekran = [klasor](const QString& ad) {
            // Grabs the whole screen rather than the window, because popups, menus and dialogs are
            // top-level windows of their own and would be missing from a grab of pencere. Anything
            // else on the screen is in the picture too. The folder is captured by value since
            // klasor goes out of scope before the first timer fires.
            QGuiApplication::primaryScreen()->grabWindow(0).save(klasor + "/" + ad + ".png");
        };
        // Each step grabs what the previous one opened, closes it, opens the next and starts a new
        // timer; the pause lets the event loop paint. The delays add up to 600 + 4 × 300 + 3 × 400
        // + 100 = 3100 ms before quitting. ekran is copied into every step because the block that
        // holds it ends before they run, while the other captures are locals of main.
        QTimer::singleShot(600, [&, ekran] {
            ekran("1-pencere");
            sehir->ac();
            QTimer::singleShot(300, [&, ekran] {
                ekran("2-secici");
                sehir->acilir()->hide();
                qobject_cast<QComboBox*>(duz)->showPopup();
                QTimer::singleShot(300, [&, ekran] {
                    ekran("3-acilir-kutu");
                    qobject_cast<QComboBox*>(duz)->hidePopup();
                    // Places the menu at the lower left corner of the profile button. popup()
                    // returns at once; exec() would block here and hold up the next timer.
                    pmenu->popup(profil->mapToGlobal(QPoint(0, profil->height())));
                    QTimer::singleShot(300, [&, ekran] {
                        ekran("4-menu");
                        pmenu->hide();
                        // Finds the hearing date field by type, as it has no variable of its own.
                        // The steps below use the result unchecked, so alanlar must keep a
                        // TarihKutusu.
                        auto* tarih = alanlar->findChild<TarihKutusu*>();
                        tarih->takvimi_ac();
                        QTimer::singleShot(300, [&, ekran, tarih] {
                            ekran("5-takvim");
                            // window() climbs from the calendar to the top-level widget around it,
                            // so the whole popup goes and not just the calendar inside.
                            tarih->calendarWidget()->window()->hide();
                            // click() runs the connected handler before it returns, so form is set
                            // by the time the next step uses it.
                            form_ac->click();
                            QTimer::singleShot(400, [&, ekran] {
                                form->kaydet->click();
                                ekran("6-form");
                                form->close();
                                pencere.hide();
                                // The login window with the keyboard on a card, then a question box.
                                auto* giris = new GirisPenceresi(std::make_shared<ApiIstemcisi>(QStringLiteral("http://127.0.0.1:9")));
                                // The login window has no parent to free it; closing it does. The
                                // pointer must not be used after the close() in the next step.
                                giris->setAttribute(Qt::WA_DeleteOnClose);
                                giris->show();
                                QApplication::setActiveWindow(giris);
                                // Selects one card and puts the focus on another, so the picture
                                // shows the two states side by side. The window is made active
                                // first because focus shows only in an active window, and the tab
                                // reason makes it count as keyboard focus.
                                giris->kart(QStringLiteral("avukat"))->sec();
                                giris->kart(QStringLiteral("calisan"))->setFocus(Qt::TabFocusReason);
                                QTimer::singleShot(400, [&, ekran, giris] {
                                    ekran("7-giris-odakli-kart");
                                    giris->close();
                                    auto kutu = kancalar::mesaj_kutusu(nullptr, kancalar::KutuTuru::soru, QStringLiteral("Sil"),
                                                                       QStringLiteral("Dosya silinsin mi? 30 gün Ayarlar > İşlem geçmişi > "
                                                                                      "Son silinenler'den geri alınabilir."));
                                    kutu->show();
                                    // The box must outlive this step, but kutu would destroy it on
                                    // leaving. release() hands the bare pointer to the next step,
                                    // which has to delete it after the grab.
                                    QTimer::singleShot(400, [&, ekran, k = kutu.release()] {
                                        ekran("8-mesaj-kutusu");
                                        delete k;
                                        // Ends the exec() at the bottom of main, so a run with
                                        // --resim finishes without anyone closing a window.
                                        QTimer::singleShot(100, &app, &QApplication::quit);
                                    });
                                });
                            });
                        });
                    });
                });
            });
        });
    }
    return app.exec();
}
