/*
 * Moves the program between its login window, its main window and the serverless view, and
 * supplies the interface's part of the self-check. modu_ac picks the starting point; a successful
 * login arrives through girildi at girisi_devral, which fills the shared oturum() before
 * ana_pencereyi_ac builds the main window, and that window's logout request leads back to a fresh
 * login window. The window table is the state these steps share: opening a window fills its slot,
 * destruction empties it. In both directions the next window is shown before the previous one
 * closes.
 */
#include "pencere/pencereler.h"

#include "pencere/ana_pencere.h"
#include "ortak/arka_gorev.h"
#include "baslangic.h"
#include "ortak/bilesenler.h"
#include "gelistirme.h"
#include "hesap/giris_penceresi.h"
#include "ortak/kancalar.h"
#include "belge/belge_alani.h"
#include "dosya/dosya_formu.h"
#include "dosya/dosya_karti.h"
#include "dosya/dosyalar_sayfasi.h"
#include "ortak/form.h"
#include "hesap/kayit_penceresi.h"
#include "rehber/kisi_formu.h"
#include "dosya/kisi_secici.h"
#include "hesap/parola_sifirlama.h"
#include "rehber/rehber_sayfasi.h"
#include "ortak/secici.h"
#include "pencere/ust_cubuk.h"
#include "pencere/yan_menu.h"
#include "ortak/menu_duzeltme.h"
#include "oturum.h"
#include "ortak/sayfalar.h"
#include "yazi/yazi_ac.h"
#include "stil.h"
#include "ortak/teker_korumasi.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QSettings>
#include <QTimer>
#include <QWheelEvent>

PencereTablosu& pencereler()
{
    // Built on the first call and kept until the program ends, so the slot references held by the
    // handlers in yuvaya_koy stay valid.
    static PencereTablosu tablo;
    return tablo;
}

namespace {

// Empties `yuva` when `pencere` is destroyed, unless the slot holds another window by then.
template <class T>
void yuvaya_koy(T*& yuva, T* pencere)
{
    yuva = pencere;
    // With qApp as context the handler outlives the window it watches. It only compares the
    // pointer and must not use it: when destroyed is emitted, the window's own part of the object
    // is already gone.
    QObject::connect(pencere, &QObject::destroyed, qApp, [&yuva, pencere](QObject*) {
        if (yuva == pencere)
            yuva = nullptr;
    });
}

// The window is deleted as soon as it has closed.
void kapat_ve_sil(QWidget* pencere)
{
    // The attribute has to be set before close(). Qt defers the delete to the event loop, which
    // matters because this can run inside a signal of the very window being closed: girildi for
    // the login window, oturumu_kapat for the main one.
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    pencere->close();
}

// The picture may arrive as a binary value or as a string, whose bytes are taken as they are,
// without decoding. A missing field or another type gives nullopt; an empty string still gives a
// value, an empty array.
std::optional<QByteArray> foto_baytlari(const Kayit& sonuc)
{
    if (!kayit::var(sonuc, "foto"))
        return std::nullopt;
    const Kayit& f = sonuc.at("foto");
    if (f.is_binary())
        return QByteArray(reinterpret_cast<const char*>(f.get_binary().data()), qsizetype(f.get_binary().size()));
    if (f.is_string())
        return QByteArray::fromStdString(f.get<std::string>());
    return std::nullopt;
}

} // namespace

QIcon uygulama_simgesi()
{
    return baslangic::program_simgesi(varliklar_klasoru(), [](int boyut) { return amblem(boyut); });
}

void gorunumu_uygula()
{
    yazi_tiplerini_yukle();
    qApp->setStyleSheet(uygulama_qss());
}

void guncelleme_denetimi_baslat(const ApiIstemcisiPtr& api, QWidget* ust)
{
    // The updater's sessiz_denetle(api, ust) is called from here once it exists.
    Q_UNUSED(api);
    Q_UNUSED(ust);
}

void modu_ac()
{
    // The empty address alone decides, so a configured server that cannot be reached still leads
    // to the login window.
    if (sunucu_adresi().isEmpty()) {
        sunucusuz_ac();
        return;
    }
    GirisPenceresi* giris = giris_penceresini_ac();
    guncelleme_denetimi_baslat(giris->api(), giris);
}

GirisPenceresi* giris_penceresini_ac()
{
    auto api = std::make_shared<ApiIstemcisi>();
    auto* giris = new GirisPenceresi(api);
    yuvaya_koy(pencereler().giris, giris);
    // The client that made the login is the one handed to the session. The captured pointer also
    // keeps it alive as long as this connection exists.
    QObject::connect(giris, &GirisPenceresi::girildi, giris,
                     [api](const Kayit& sonuc) { girisi_devral(api, sonuc); });
    giris->show();
    return giris;
}

AnaPencere* ana_pencereyi_ac(const Kayit& profil, bool sunucusuz)
{
    auto* ana = new AnaPencere(profil, sunucusuz);
    yuvaya_koy(pencereler().ana, ana);
    // Shown before the login window closes, so the program never has zero windows.
    ana->showMaximized();
    // On the serverless path the slot is null and nothing is closed.
    if (GirisPenceresi* giris = pencereler().giris)
        kapat_ve_sil(giris);
    return ana;
}

void girisi_devral(const ApiIstemcisiPtr& api, const Kayit& sonuc)
{
    Oturum& o = oturum();
    // The session must be complete before the main window is built, because widgets read it in
    // their constructors; ProfilDugmesi takes oturum().foto there. Missing preferences become an
    // empty record, as at() would throw on an absent key.
    o.ac(api, kayit::alt(sonuc, "profil"), kayit::alt(sonuc, "referans"), kayit::alt(sonuc, "listeler"),
         kayit::var(sonuc, "tercihler") ? sonuc.at("tercihler") : Kayit());
    o.foto = foto_baytlari(sonuc);
    o.alanlar = kayit::liste(sonuc, "alanlar");
    // Cleared first, so a login without workspaces ends with none chosen. Otherwise alan_belirle
    // picks from the list with the value remembered in the settings.
    o.alan_sec(std::nullopt);
    if (!o.alanlar.empty()) {
        const QString hatirlanan = QSettings().value(QStringLiteral("calisma_alani"), QString()).toString();
        o.alan_sec(alan_belirle(o.alanlar, hatirlanan));
    }
    // Set before the window exists, since YanMenu fixes its width from the scale when constructed:
    // at 1.15, 236 px becomes 271.
    yazi_olcegi_ayarla(tercih_olcegi(o.tercih("gorunum", "yazi_boyutu")));

    AnaPencere* ana = ana_pencereyi_ac(kayit::alt(sonuc, "profil"), false);
    QObject::connect(ana, &AnaPencere::oturumu_kapat, ana, [] { oturumu_kapat(); });
    // The window is looked up when the timer fires, not now: after a quick logout the slot may be
    // null or hold the window of a newer login.
    QTimer::singleShot(DENETIM_GECIKMESI_MS, qApp,
                       [api] { guncelleme_denetimi_baslat(api, pencereler().ana); });
}

void sunucusuz_ac()
{
    oturum().ac(nullptr, gelistirme::PROFIL());
    ana_pencereyi_ac(gelistirme::PROFIL(), true);
}

void oturumu_kapat()
{
    // Open writings with unsaved text are asked about first: a cancel keeps the session; a save
    // the user chose runs and the logout goes on once it has succeeded.
    if (!acik_yazilar::hepsini_kapat([] { oturumu_kapat(); }))
        return;
    AnaPencere* eski = pencereler().ana;
    // The client is reached through the session, so cikis() comes before the reset. It is null
    // when the session was opened without a server.
    if (oturum().api)
        oturum().api->cikis();
    oturum().sifirla();
    // Back to normal before the login window is built, so it does not take on the last user's text
    // size.
    yazi_olcegi_ayarla(1.0);
    // The new login window first: closing the last window would end the program.
    giris_penceresini_ac();
    if (eski)
        kapat_ve_sil(eski);
}

namespace {
// Compares the text of the names and needs no instance, so a screen can be covered without
// building it.
void meta_tamam(const QMetaObject& mo, const char* ad)
{
    duman::sart(qstrcmp(mo.className(), ad) == 0, "sınıf bilgisi bozuk");
}
} // namespace

const std::vector<duman::Birim>& ARAYUZ_BIRIMLERI()
{
    using duman::sart;
    static const std::vector<duman::Birim> liste = {
        {"arka_gorev", [] { sart(arka::havuz().maxThreadCount() == arka::ISCI_SAYISI, "iş havuzu 6 değil"); }},
        {"bilesenler", [] { sart(!amblem(16).isNull(), "amblem çizilemedi"); }},
        {"kancalar", [] { sart(bool(kancalar::etkin().soru), "soru kancası yok"); }},
        {"sayfalar", [] {
             std::unique_ptr<QScrollArea> alan(_kaydirilabilir(new QLabel));
             sart(alan && alan->widget(), "kaydırma sarmalayıcısı boş");
         }},
        {"teker_korumasi", [] {
             sart(teker_korumasi::kurulu(), "tekerlek koruması kurulmamış");
             // An unfocused box must not take the wheel.
             QComboBox kutu;
             kutu.addItems({QStringLiteral("a"), QStringLiteral("b")});
             // One wheel notch down (-120), which would move a box that takes it from index 0 to
             // 1. The box is never shown and so has no focus.
             QWheelEvent olay(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
             // sendEvent delivers at once and passes through the application's event filters, so
             // the outcome can be read on the next line.
             QApplication::sendEvent(&kutu, &olay);
             sart(kutu.currentIndex() == 0 && !olay.isAccepted(), "odaksız kutu tekerleği aldı");
         }},
        {"menu_duzeltme", [] {
             sart(menu_duzeltme::kurulu(), "menü düzeltmesi kurulmamış");
             sart(!QApplication::isEffectEnabled(Qt::UI_AnimateMenu), "menü canlandırması açık");
         }},
        {"pencereler", [] {
             // Only giris_penceresini_ac and ana_pencereyi_ac fill the table; the windows
             // duman_modu builds itself do not enter it.
             sart(!pencereler().giris && !pencereler().ana, "pencere tablosu boş değil");
         }},
        {"giris_penceresi", [] {
             // Qt looks signals up by normalised signature: the const Kayit& parameter is written
             // Kayit here. An absent signal gives -1.
             sart(GirisPenceresi::staticMetaObject.indexOfSignal("girildi(Kayit)") >= 0,
                  "girildi sinyali yok");
         }},
        {"ana_pencere", [] {
             sart(AnaPencere::staticMetaObject.indexOfSignal("oturumu_kapat()") >= 0,
                  "oturumu_kapat sinyali yok");
         }},
        // Screens and widget families: their meta-objects are linked in and intact.
        {"yan_menu", [] { meta_tamam(YanMenu::staticMetaObject, "YanMenu"); }},
        {"ust_cubuk", [] { meta_tamam(UstCubuk::staticMetaObject, "UstCubuk"); }},
        {"kayit_penceresi", [] { meta_tamam(KayitPenceresi::staticMetaObject, "KayitPenceresi"); }},
        {"parola_sifirlama", [] { meta_tamam(ParolaSifirlamaPenceresi::staticMetaObject, "ParolaSifirlamaPenceresi"); }},
        {"secici", [] { meta_tamam(Secici::staticMetaObject, "Secici"); }},
        {"form", [] { meta_tamam(FormDiyalogu::staticMetaObject, "FormDiyalogu"); }},
        {"belge_alani", [] { meta_tamam(BelgeAlani::staticMetaObject, "BelgeAlani"); }},
        {"kisi_formu", [] { meta_tamam(KisiFormu::staticMetaObject, "KisiFormu"); }},
        {"kisi_secici", [] { meta_tamam(KisiSecici::staticMetaObject, "KisiSecici"); }},
        {"dosya_formu", [] { meta_tamam(DosyaFormu::staticMetaObject, "DosyaFormu"); }},
        {"dosya_karti", [] { meta_tamam(DosyaKarti::staticMetaObject, "DosyaKarti"); }},
        {"dosyalar_sayfasi", [] { meta_tamam(DosyalarSayfasi::staticMetaObject, "DosyalarSayfasi"); }},
        {"rehber_sayfasi", [] { meta_tamam(RehberSayfasi::staticMetaObject, "RehberSayfasi"); }},
    };
    return liste;
}

int duman_modu()
{
    duman::Denetimler d;
    d.birimler = duman::CEKIRDEK_BIRIMLERI();
    const auto& arayuz = ARAYUZ_BIRIMLERI();
    d.birimler.insert(d.birimler.end(), arayuz.begin(), arayuz.end());
    // Two separate conditions: an icon must already be set on the application, and the icon file
    // itself must be usable.
    d.simge_tamam = [] {
        return !QApplication::windowIcon().isNull() &&
               baslangic::simge_dosyasi_kullanilir(varliklar_klasoru());
    };
    // Both windows live on the stack, are not shown and go at the end of the block, the main
    // window first. The session is opened before AnaPencere, as in sunucusuz_ac.
    d.pencereleri_kur = [] {
        GirisPenceresi giris(std::make_shared<ApiIstemcisi>());
        oturum().ac(nullptr, gelistirme::PROFIL());
        AnaPencere ana(gelistirme::PROFIL(), true);
    };
    return duman::calistir(d);
}
