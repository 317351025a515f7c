// The editor's life on the server: new writings, loading, the case file and its letterhead,
// templates turned into writings, saving with the case-file question, versions and deletion.

#include "yazi/yazi_duzenleyici.h"

#include "oturum.h"
#include "ortak/arka_gorev.h"
#include "ortak/form.h"
#include "ortak/kancalar.h"
#include "ortak/sag_tik.h"
#include "ortak/sayfalar.h"

#include "yazi_basligi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString DUZENLEYICI_BASLIGI = QStringLiteral("Yazı masası");

// The page of a new template: salutation, number, subject and explanations with placeholders.
QString yeni_sablon_iskeleti()
{
    return QStringLiteral("<p align=\"center\"><b>{mahkeme}</b></p><p>&nbsp;</p>"
                          "<p><b>DOSYA NO</b> : {esas_no} E.</p><p>&nbsp;</p>"
                          "<p><b>KONU</b> : </p><p>&nbsp;</p>"
                          "<p><b>AÇIKLAMALAR</b> :</p><p>&nbsp;</p>");
}

QString dosya_anteti(const Kayit& dosya)
{
    return baslik_html(dosya);
}

QString sablonu_dosyayla_doldur(const QString& govde, const std::optional<Kayit>& dosya)
{
    return yer_tutuculari_doldur(govde, dosya);
}

// The number a writing made from a template is titled by: the first docket number, else the
// office's own number.
QString yazi_basligindaki_numara(const Kayit& dosya)
{
    // Entries are tried in order and blank docket numbers are skipped, so a list with "" and then
    // "2024/15" gives "2024/15". If no entry has one, a case file whose own number is 42 gives
    // "Dosya 42".
    for (const Kayit& n : kayit::liste(dosya, "numaralar"))
        if (const QString e = kayit::metin(n, "esas_no").trimmed(); !e.isEmpty())
            return e;
    return QStringLiteral("Dosya ") + kayit::metin(dosya, "no").trimmed();
}

} // namespace

YaziDuzenleyici::~YaziDuzenleyici() = default;

// Folds three selector states into nullopt: nothing selected, an empty id and the YENI entry. A
// value returned here can therefore be used as a case file id without further tests.
std::optional<QString> YaziDuzenleyici::secili_dosya_id() const
{
    const std::optional<QString> d = dosya_secici->secili();
    if (!d || d->isEmpty() || *d == DosyaSecici::YENI)
        return std::nullopt;
    return d;
}

// Uses the same handler that the background calls receive for their failures, so an error caught
// directly in kaydet() is shown in the same way.
void YaziDuzenleyici::hata_goster(const Hata& h)
{
    _hata(this, DUZENLEYICI_BASLIGI)(h);
}

// Replaces the whole page with sessiz_ raised. The old value is put back instead of false because
// yuklendi() and yeni_baslat() call this while they are silent themselves. Callers for whom the
// new content is an edit call degisti_yap() afterwards.
void YaziDuzenleyici::sayfaya_koy(const QString& html)
{
    const bool onceki = sessiz_;
    sessiz_ = true;
    sayfa->setHtml(html);
    sayfa->document()->setDocumentMargin(SAYFA_KENARI);
    sessiz_ = onceki;
}

// Moves the selector from code without it passing for a user's choice. son_dosya_secimi_ is
// written before sec(), so a later dosya_secildi() with the same id returns early. Late case file
// replies are checked against the same field.
void YaziDuzenleyici::dosyayi_sessiz_sec(const QString& id)
{
    const bool onceki = sessiz_;
    sessiz_ = true;
    son_dosya_secimi_ = id;
    dosya_secici->sec(id);
    sessiz_ = onceki;
}

// The request captures the client and the id by value and does not touch the editor. The reply may
// come after another case file was chosen, so a callback must compare its id with
// son_dosya_secimi_ before it stores the result in dosya_. Without a client, geldi is not called.
void YaziDuzenleyici::dosyayi_getir(const QString& dosya_id, std::function<void(const Kayit&)> geldi)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    calistir(this, [api, dosya_id] { return api->dosya(dosya_id); }, std::move(geldi), _hata(this, DUZENLEYICI_BASLIGI));
}

// ---------------------------------------------------------------------------------------------
// Starting and loading

void YaziDuzenleyici::yeni_baslat(const QString& dosya_id, const QString& baslangic_govde, bool sablon)
{
    // The title, the template box and the page are set silently so that preparing the editor is
    // not taken for an edit; sablon_degisti() then changes only the tool tip.
    sessiz_ = true;
    baslik->setText(sablon ? QStringLiteral("Yeni şablon") : QStringLiteral("Yeni dilekçe"));
    if (sablon) {
        sablon_kutusu->setChecked(true);
        sablon_degisti(true);
        sayfaya_koy(yeni_sablon_iskeleti());
    }
    // A given body replaces the template skeleton placed just above, so this test has to come
    // second.
    if (!baslangic_govde.isEmpty())
        sayfaya_koy(baslangic_govde);
    sessiz_ = false;
    // Only a supplied body counts as unsaved work; an empty page or the bare skeleton starts
    // unchanged.
    degisti_ = !baslangic_govde.isEmpty();
    // Templates belong to no case file.
    if (dosya_id.isEmpty() || sablon)
        return;
    dosyayi_sessiz_sec(dosya_id);
    const bool govdeli = !baslangic_govde.isEmpty();
    dosyayi_getir(dosya_id, [this, dosya_id, govdeli](const Kayit& d) {
        if (son_dosya_secimi_ != dosya_id)
            return; // the user chose another case file meanwhile
        dosya_ = d;
        // The page is tested again when the reply arrives: anything typed while the case file was
        // loading is kept, and the letterhead is left out.
        if (!govdeli && sayfa->bos_mu()) {
            sayfaya_koy(dosya_anteti(d));
            degisti_yap();
        }
        durumu_yenile();
    });
}

void YaziDuzenleyici::yukle(const QString& id)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    calistir(this, [api, id] { return api->yazi(id); }, [this](Kayit y) { yuklendi(y); },
             _hata(this, DUZENLEYICI_BASLIGI));
}

// Fills the widgets from a fetched writing. sessiz_ stays up until the page is set, and degisti_
// is cleared only after that, so loading leaves the writing unchanged. The case file comes in a
// second request that fills dosya_ and the status but leaves the stored body alone.
void YaziDuzenleyici::yuklendi(const Kayit& y)
{
    const QString id = kayit::metin(y, "id");
    yazi_id_ = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    surum_ = kayit::tam_belki(y, "surum");
    sessiz_ = true;
    baslik->setText(kayit::metin(y, "baslik"));
    const int t = tur->findData(kayit::metin(y, "tur"));
    // findData() gives -1 for a kind the list does not know, and index -1 would leave the box
    // without a selection, so such a writing falls back to "dilekce".
    tur->setCurrentIndex(t >= 0 ? t : tur->findData(QStringLiteral("dilekce")));
    const bool sablon = kayit::mantik(y, "sablon");
    sablon_kutusu->setChecked(sablon);
    dosya_secici->setToolTip(sablon ? QStringLiteral("Şablon dosyaya bağlanmaz: dosya seçersen bu şablondan o "
                                                     "dosya için yeni yazı açılır")
                                    : QString());
    const QString d = kayit::metin(y, "dosya_id");
    if (!d.isEmpty()) {
        dosyayi_sessiz_sec(d);
        dosyayi_getir(d, [this, d](const Kayit& k) {
            if (son_dosya_secimi_ != d)
                return;
            dosya_ = k;
            durumu_yenile();
        });
    }
    sayfaya_koy(kayit::metin(y, "govde"));
    sessiz_ = false;
    surum_menusunu_kur(y);
    degisti_ = false;
    durumu_yenile();
}

// ---------------------------------------------------------------------------------------------
// Case file, template switch, templates

void YaziDuzenleyici::dosya_secildi()
{
    if (sessiz_)
        return;
    const QString id = secili_dosya_id().value_or(QString());
    // The selector's own preselection when its list arrives is no choice of the user's.
    if (id == son_dosya_secimi_)
        return;
    // Recorded before the fetch starts. If the user picks A and then B, the late reply for A finds
    // B here and is dropped.
    son_dosya_secimi_ = id;
    if (id.isEmpty()) {
        dosya_.reset();
        degisti_yap();
        return;
    }
    // This comes before degisti_yap() because choosing a case file does not edit the template.
    // sablondan_yaziya() reads degisti_ to decide whether the template has unsaved changes.
    if (sablon_kutusu->isChecked()) {
        sablondan_yaziya(id);
        return;
    }
    degisti_yap();
    dosyayi_getir(id, [this, id](const Kayit& d) {
        if (son_dosya_secimi_ != id)
            return;
        dosya_ = d;
        durumu_yenile();
        // The writing came from a template, so its fields are filled again for the new case file,
        // with a question first if the user has edited the text.
        if (sablon_kaynagi_)
            sablonu_doldur(true);
    });
}

void YaziDuzenleyici::sablon_degisti(bool acik)
{
    dosya_secici->setToolTip(acik ? QStringLiteral("Şablon dosyaya bağlanmaz: dosya seçersen bu şablondan o dosya "
                                                   "için yeni yazı açılır")
                                  : QString());
    if (!sessiz_)
        degisti_yap();
}

// Turns this editor from the template into a new writing for the chosen case file. The order
// matters: the template's record, page and title are taken first, and only then are the id, the
// version and the template mark cleared.
void YaziDuzenleyici::sablondan_yaziya(const QString& dosya_id)
{
    // Takes the part of the label before the first separator: "2024/15 · Tazminat" gives
    // "2024/15".
    const QString ad = dosya_secici->currentText().section(QStringLiteral(" · "), 0, 0).trimmed();
    if (!kancalar::soru(this, QStringLiteral("Şablondan yazı"),
                        QStringLiteral("Bu şablondan %1 dosyası için yeni yazı oluşturulsun mu? Şablonun kendisi "
                                       "değişmez.")
                            .arg(ad))) {
        // After a refusal the selector goes back to empty. That also resets son_dosya_secimi_, so
        // picking the same case file again counts as a new choice.
        dosyayi_sessiz_sec(QString());
        return;
    }
    // Asked only for a template that already has an id. The record and the id are copied now
    // because the fields change below. The save bypasses kaydet(), since kaydedildi_isle() would
    // put the template's id back on what is by then a different writing.
    if (degisti_ && yazi_id_ &&
        kancalar::soru(this, QStringLiteral("Şablon"),
                       QStringLiteral("Şablonda kaydedilmemiş değişiklik var. Önce şablon kaydedilsin mi?"))) {
        if (ApiIstemcisiPtr api = oturum().api) {
            const Kayit v = veri(std::nullopt);
            const QString id = *yazi_id_;
            calistir(this, [api, v, id] { return api->yazi_kaydet(v, id); }, [this](Kayit) { emit kaydedildi(); },
                     _hata(this, DUZENLEYICI_BASLIGI));
        }
    }
    // The page still holds the template's own text at this point, so it becomes the source for
    // this fill and later ones. With doldurulmus_ empty, the first fill asks no question.
    sablon_kaynagi_ = sayfa->toHtml();
    doldurulmus_.reset();
    sablon_adi_ = baslik->text().trimmed();
    if (sablon_adi_.isEmpty())
        sablon_adi_ = QStringLiteral("Yazı");
    // From here on a new writing in every respect.
    yazi_id_.reset();
    surum_.reset();
    sessiz_ = true;
    sablon_kutusu->setChecked(false);
    sessiz_ = false;
    dosya_secici->setToolTip(QString());
    surum_menusu->clear();
    // A provisional title from the selector's label; sablonu_doldur() sets it again from the case
    // file's record once that has arrived.
    baslik->setText(sablon_adi_ + QStringLiteral(" — ") + ad);
    degisti_yap();
    dosyayi_getir(dosya_id, [this, dosya_id](const Kayit& d) {
        if (son_dosya_secimi_ != dosya_id)
            return;
        dosya_ = d;
        sablonu_doldur(true);
        durumu_yenile();
    });
}

// Fills from sablon_kaynagi_ and not from the page, because a filled page no longer has the
// placeholders. If the page still equals doldurulmus_, the user has changed nothing since the last
// fill and it is replaced without asking.
void YaziDuzenleyici::sablonu_doldur(bool sor)
{
    if (!sablon_kaynagi_)
        return;
    if (sor && doldurulmus_ && sayfa->toHtml() != *doldurulmus_ &&
        !kancalar::soru(this, QStringLiteral("Şablondan yazı"),
                        QStringLiteral("Yazıda değişiklik yaptın. Alanlar yeni dosyaya göre yeniden doldurulsun mu? "
                                       "(Yaptığın değişiklikler gider)")))
        return;
    if (!sablon_adi_.isEmpty() && dosya_)
        baslik->setText(sablon_adi_ + QStringLiteral(" — ") + yazi_basligindaki_numara(*dosya_));
    sayfaya_koy(sablonu_dosyayla_doldur(*sablon_kaynagi_, dosya_));
    // Read back from the page because toHtml() returns Qt's own rendering of the markup. Comparing
    // against the HTML that was passed in would report an edit even on an untouched page.
    doldurulmus_ = sayfa->toHtml();
    degisti_yap();
}

void YaziDuzenleyici::sablon_menusunu_doldur()
{
    sablon_menusu->clear();
    // A disabled entry gives the open menu something to show until the list arrives.
    sablon_menusu->addAction(QStringLiteral("Yükleniyor…"))->setEnabled(false);
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    // A failure leaves "Yükleniyor…": the next opening tries again.
    calistir(this, [api] { return api->yazilar(std::nullopt, true); }, [this](Kayit cevap) {
        sablon_menusu->clear();
        const Kayit liste = kayit::liste(cevap, "yazilar");
        if (liste.empty()) {
            sablon_menusu->addAction(QStringLiteral("Henüz şablonun yok — bir yazıyı \"Şablon\" işaretleyip kaydet"))
                ->setEnabled(false);
            return;
        }
        // Each action keeps only the id; the template's body is fetched by sablon_uygula() when
        // the entry is chosen.
        for (const Kayit& s : liste) {
            const QString id = kayit::metin(s, "id");
            sablon_menusu->addAction(kayit::metin(s, "baslik"), this, [this, id] { sablon_uygula(id); });
        }
    });
}

void YaziDuzenleyici::sablon_uygula(const QString& id)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    calistir(this, [api, id] { return api->yazi(id); }, [this](Kayit s) {
        const QString govde = kayit::metin(s, "govde");
        // An empty page takes the template without a question. Otherwise the user chooses between
        // adding it at the end and replacing the text.
        const bool sona = !sayfa->bos_mu() &&
                          kancalar::soru(this, QStringLiteral("Şablon"),
                                         QStringLiteral("Şablon yazının sonuna eklensin mi? (Hayır: yazının yerine geçer)"));
        if (sona) {
            QTextCursor c(sayfa->document());
            c.movePosition(QTextCursor::End);
            c.insertBlock();
            c.insertHtml(sablonu_dosyayla_doldur(govde, dosya_));
        } else {
            // Only a replacement records the template as the source for later fills; text appended
            // in the other branch is filled once, with the case file loaded at that moment.
            sablon_kaynagi_ = govde;
            sayfaya_koy(sablonu_dosyayla_doldur(govde, dosya_));
            doldurulmus_ = sayfa->toHtml();
            degisti_yap();
        }
        // The writing takes over the template's kind, unless the list does not know it; then the
        // present choice stays.
        const int t = tur->findData(kayit::metin(s, "tur"));
        if (t >= 0)
            tur->setCurrentIndex(t);
    }, _hata(this, DUZENLEYICI_BASLIGI));
}

void YaziDuzenleyici::antet_ekle()
{
    // The test is on the loaded record and not on the selection, because the letterhead is built
    // from the record's fields.
    if (!dosya_) {
        kancalar::bilgi(this, DUZENLEYICI_BASLIGI, QStringLiteral("Önce yukarıdan dosyayı seç; başlık dosyanın bilgisiyle dolar."));
        return;
    }
    sayfa->textCursor().insertHtml(dosya_anteti(*dosya_));
    sayfa->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Versions

void YaziDuzenleyici::surum_menusunu_kur(const Kayit& yazi)
{
    surum_menusu->clear();
    const Kayit liste = kayit::liste(yazi, "surumler");
    if (liste.empty()) {
        surum_menusu->addAction(QStringLiteral("Henüz eski sürüm yok"))->setEnabled(false);
        return;
    }
    for (const Kayit& s : liste) {
        const qint64 no = kayit::tam(s, "surum");
        // The first 16 characters of an ISO time reach to the minute: "2024-03-05T14:07:31" is
        // shown as "2024-03-05 14:07".
        const QString zaman = kayit::metin(s, "olusturma").left(16).replace(u'T', u' ');
        surum_menusu->addAction(QStringLiteral("Sürüm %1 · %2").arg(no).arg(zaman), this, [this, no] { surum_ac(no); });
    }
}

void YaziDuzenleyici::surum_ac(qint64 no)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api || !yazi_id_)
        return;
    const QString id = *yazi_id_;
    calistir(this, [api, id, no] { return api->yazi_surumu(id, no); }, [this, no](Kayit s) {
        if (!kancalar::soru(this, QStringLiteral("Sürümler"),
                            QStringLiteral("Sürüm %1 açılsın mı? Kaydedersen bu hâl yeni sürüm olur; şimdiki hâl de "
                                           "sürümlerde kalır.")
                                .arg(no)))
            return;
        // The old version goes only into the page and the title. yazi_id_ stays, so the next save
        // updates the same writing, and until then nothing changes on the server.
        sayfaya_koy(kayit::metin(s, "govde"));
        baslik->setText(kayit::metin(s, "baslik"));
        degisti_yap();
    }, _hata(this, DUZENLEYICI_BASLIGI));
}

// ---------------------------------------------------------------------------------------------
// Saving

Kayit YaziDuzenleyici::veri(const std::optional<QString>& dosya_id) const
{
    // Builds the record to save from the widgets as they stand now. A blank title becomes "Adsız
    // yazı" and a missing kind "dilekce", so neither is sent empty.
    Kayit v = Kayit::object();
    const QString b = baslik->text().trimmed();
    v["baslik"] = ss(b.isEmpty() ? QStringLiteral("Adsız yazı") : b);
    const QString t = tur->currentData().toString();
    v["tur"] = ss(t.isEmpty() ? QStringLiteral("dilekce") : t);
    v["govde"] = ss(sayfa->toHtml());
    const bool sablon = sablon_kutusu->isChecked();
    v["sablon"] = sablon;
    // A template is sent with a null case file even if the caller passes an id, which keeps the
    // rule that templates belong to none.
    v["dosya_id"] = !sablon && dosya_id ? Kayit(ss(*dosya_id)) : Kayit(nullptr);
    return v;
}

void YaziDuzenleyici::kaydet(bool kapat)
{
    // One save at a time: a second request waits for the first, so a new writing is created once
    // and the second goes out as an update with the id the first brought back.
    if (kaydediliyor_) {
        // Waiting requests merge into one, and a wish to close is not lost: a plain save followed
        // by a closing one leaves true. An empty optional means nobody waits, while false means a
        // save waits without closing.
        bekleyen_kayit_ = bekleyen_kayit_.value_or(false) || kapat;
        return;
    }
    ApiIstemcisiPtr api;
    try {
        api = oturum().istemci();
    } catch (const ApiHatasi& h) {
        hata_goster(Hata::api(h));
        if (kapat)
            emit kayit_basarisiz();
        return;
    }
    // Noted before sending, because by the time the reply is handled yazi_id_ may already have
    // been set by it.
    const bool ilk = !yazi_id_;
    kaydediliyor_ = true;
    // The server is asked for a matching case file only when an ordinary writing has text but no
    // case file. The flag is raised before the request, so the next save does not ask again, even
    // if this lookup fails.
    if (!eslesme_soruldu_ && !sablon_kutusu->isChecked() && !secili_dosya_id() && !sayfa->bos_mu()) {
        eslesme_soruldu_ = true;
        const QString metin_ = sayfa->toPlainText();
        calistir(this, [api, metin_] { return api->yazi_eslesen_dosya(metin_); },
                 [this, kapat, ilk](Kayit cevap) {
                     // Candidates without a case file id are left out, since the writing could not
                     // be linked to them.
                     QList<Kayit> adaylar;
                     for (const Kayit& a : kayit::liste(cevap, "adaylar"))
                         if (!kayit::metin(a, "dosya_id").isEmpty())
                             adaylar << a;
                     eslesme_sorusu(adaylar, kapat, ilk);
                 },
                 [this, kapat, ilk](const Hata&) { gonder(std::nullopt, kapat, ilk); });
        // kaydediliyor_ stays up during the lookup and the question. Both callbacks lead on to
        // gonder(); a failed lookup simply saves without a case file.
        return;
    }
    gonder(sablon_kutusu->isChecked() ? std::nullopt : secili_dosya_id(), kapat, ilk);
}

// Each path through here ends in one gonder() call, which carries on the save that kaydet() began.
// A new path must do the same, or kaydediliyor_ stays up and later saves only queue.
void YaziDuzenleyici::eslesme_sorusu(const QList<Kayit>& adaylar, bool kapat, bool ilk)
{
    if (adaylar.isEmpty()) {
        gonder(std::nullopt, kapat, ilk);
        return;
    }
    const Kayit& ilk_aday = adaylar.front();
    QString metin_ = QStringLiteral("Bu yazı şu dosyayla ilgili görünüyor:\n\n") + kayit::metin(ilk_aday, "etiket");
    const QStringList nedenler = kayit::metinler(ilk_aday, "nedenler");
    if (!nedenler.isEmpty())
        metin_ += QStringLiteral("\n(") + nedenler.join(QStringLiteral(", ")) + u')';
    metin_ += QStringLiteral("\n\nYazı bu dosyaya dahil edilsin mi? Dosya kartındaki \"Yazılar\"da görünür, başlık "
                             "bilgisi dosyadan dolabilir.");
    QStringList dugmeler{QStringLiteral("Evet, bu dosyaya bağla")};
    // The buttons follow the order of the candidates, so a button's index is also the candidate's
    // index; the first one has the "Evet" button.
    for (qsizetype i = 1; i < adaylar.size(); ++i)
        dugmeler << QStringLiteral("Diğeri: ") +
                        kayit::metin(adaylar[i], "etiket").section(QStringLiteral(" · "), 0, 0).trimmed();
    dugmeler << QStringLiteral("Dosyasız kaydet");
    const int secim = yazi_sorulari::secim_sor(this, QStringLiteral("Dosyaya bağlansın mı?"), metin_, dugmeler);
    // With three candidates the buttons run from 0 to 3. Index 3 is "Dosyasız kaydet", and a
    // negative result is treated in the same way.
    if (secim < 0 || secim >= adaylar.size()) {
        gonder(std::nullopt, kapat, ilk);
        return;
    }
    const Kayit& aday = adaylar[secim];
    const QString id = kayit::metin(aday, "dosya_id");
    // The loaded list may lack the candidate, and the selector needs an entry with its id before
    // it can select it.
    if (dosya_secici->yuklendi_mi() && dosya_secici->findData(id) < 0)
        dosya_secici->addItem(kayit::metin(aday, "etiket"), id);
    dosyayi_sessiz_sec(id);
    if (ApiIstemcisiPtr api = oturum().api) {
        // Only for the letterhead and the status line: a failure changes nothing.
        calistir(this, [api, id] { return api->dosya(id); }, [this, id](Kayit d) {
            if (son_dosya_secimi_ != id)
                return;
            dosya_ = d;
            durumu_yenile();
        });
    }
    gonder(id, kapat, ilk);
}

void YaziDuzenleyici::gonder(const std::optional<QString>& dosya_id, bool kapat, bool ilk)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api) {
        kaydediliyor_ = false;
        return;
    }
    // The record, the id and the edit counter are read together before the request leaves. If the
    // counter is 7 now and 9 at the reply, the writing stays marked as changed.
    const Kayit v = veri(dosya_id);
    const std::optional<QString> id = yazi_id_;
    const quint64 sayac = degisiklik_sayaci_;
    calistir(this, [api, v, id] { return api->yazi_kaydet(v, id); },
             [this, kapat, ilk, sayac](Kayit cevap) { kaydedildi_isle(cevap, kapat, ilk, sayac); },
             [this, kapat](const Hata& h) {
                 kaydediliyor_ = false;
                 // Read before the waiting request is cleared: the failure ends both saves, and
                 // kayit_basarisiz() must go out if either of them was meant to close the editor.
                 const bool kapatilacakti = kapat || bekleyen_kayit_.value_or(false);
                 bekleyen_kayit_.reset();
                 hata_goster(h);
                 if (kapatilacakti)
                     emit kayit_basarisiz();
             });
}

void YaziDuzenleyici::kaydedildi_isle(const Kayit& cevap, bool kapat, bool ilk, quint64 sayac)
{
    kaydediliyor_ = false;
    // The id from the first save is kept here, which makes the next gonder() an update instead of
    // a second new writing.
    if (const QString id = kayit::metin(cevap, "id"); !id.isEmpty())
        yazi_id_ = id;
    if (const auto s = kayit::tam_belki(cevap, "surum"))
        surum_ = s;
    // Edits made while the save ran are not in the saved version.
    degisti_ = degisiklik_sayaci_ != sayac;
    // Copied and cleared before kaydet() may run again below, so that the same request is not
    // served twice.
    const std::optional<bool> bekleyen = bekleyen_kayit_;
    bekleyen_kayit_.reset();
    const bool kapanacak = kapat || bekleyen.value_or(false);
    if (ilk && !kapanacak && !sablon_kutusu->isChecked() && secili_dosya_id())
        kancalar::bilgi(this, DUZENLEYICI_BASLIGI,
                        QStringLiteral("Yazı %1 dosyasına eklendi; dosya kartında Yazılar bölümünde görünür.")
                            .arg(dosya_etiketi()));
    durumu_yenile();
    emit kaydedildi();
    // Another save is needed only if there are newer edits and someone waits for them or the
    // editor is to close. A waiting request without newer edits is already met by this save.
    // Closing is thus put off until a save finishes with no edits behind it.
    if (degisti_ && (bekleyen || kapanacak)) {
        kaydet(kapanacak);
        return;
    }
    if (kapanacak) {
        // close() delivers the close event at once, so the flag has to be up before the call.
        kapanabilir_ = true;
        close();
        return;
    }
    // The writing is read again only for its list of versions; the page is left alone, so the user
    // can go on typing.
    if (ApiIstemcisiPtr api = oturum().api; api && yazi_id_) {
        const QString id = *yazi_id_;
        calistir(this, [api, id] { return api->yazi(id); }, [this](Kayit y) { surum_menusunu_kur(y); });
    }
}

// ---------------------------------------------------------------------------------------------
// Deleting

void YaziDuzenleyici::sil()
{
    // A writing that was never saved has no id, so there is nothing to delete on the server.
    if (!yazi_id_)
        return;
    sag_tik::sil_onayla(this, QStringLiteral("yazi_sil"),
                        sablon_kutusu->isChecked() ? QStringLiteral("Şablon") : QStringLiteral("Yazı"), *yazi_id_,
                        [this] {
                            // The unsaved edits go with the deleted writing, so the mark is
                            // dropped before closing. kaydedildi() announces the deletion as well
                            // as a save.
                            degisti_ = false;
                            emit kaydedildi();
                            kapanabilir_ = true;
                            close();
                        });
}
