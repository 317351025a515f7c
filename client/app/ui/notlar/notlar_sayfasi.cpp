/*
 * Runs the notes page: it loads the list in the background, shows it as a grid of cards and saves
 * quick notes. Showing the page, a filter, the search and every saved change all lead to yenile,
 * which asks for the list with the current filters. Its answer goes to listeyi_doldur, which keeps
 * it in son_liste_ and picks the view; kartlari_kur then makes new cards and yerlestir places
 * them. A change of width needs only yerlestir. Answers can arrive out of order, so liste_sirasi_
 * marks the newest request.
 */
#include "notlar/notlar_sayfasi.h"

#include "notlar.h"
#include "notlar/not_formu.h"
#include "notlar/not_karti.h"
#include "ortak/akis_duzeni.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/sag_tik.h"
#include "ortak/sayfalar.h"
#include "oturum.h"
#include "stil.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

NotlarSayfasi::NotlarSayfasi(QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("saydam"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    // The pages must be added in the order of the Gorunum values, because gorunum() casts the
    // current index straight to that enum.
    yigin = new QStackedWidget;
    d->addWidget(yigin);

    // 0: the empty state.
    yigin->addWidget(bos_kart(QStringLiteral("notlar"), [this] { yeni(); }));

    // 1: the quick-note bar, the filter row and the cards.
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("saydam"));
    auto* id = new QVBoxLayout(icerik);
    id->setContentsMargins(0, 0, 0, 0);
    id->setSpacing(12);

    auto* cubuk = new QFrame;
    cubuk->setObjectName(QStringLiteral("kart"));
    auto* cd = new QHBoxLayout(cubuk);
    cd->setContentsMargins(12, 8, 8, 8);
    cd->setSpacing(8);
    auto* kalem = new QLabel;
    kalem->setPixmap(ikon(QStringLiteral("note-pencil"), QStringLiteral("brand")).pixmap(QSize(18, 18), devicePixelRatioF()));
    cd->addWidget(kalem);
    hizli = new QLineEdit;
    hizli->setObjectName(QStringLiteral("hizli_not"));
    hizli->setPlaceholderText(QStringLiteral("Not yaz, Enter'a bas…"));
    hizli->setAccessibleName(QStringLiteral("Hızlı not"));
    hizli->setAccessibleDescription(hizli->placeholderText());
    hizli->setFrame(false);
    hizli->setStyleSheet(QStringLiteral("QLineEdit#hizli_not { border: none; background: transparent; }"));
    cd->addWidget(hizli, 1);
    ayrintili = new QPushButton(QStringLiteral("Ayrıntılı not"));
    ayrintili->setCursor(Qt::PointingHandCursor);
    dugme_adi_ver(ayrintili);
    cd->addWidget(ayrintili);
    id->addWidget(cubuk);

    auto* satir = new QHBoxLayout;
    satir->setSpacing(8);
    // The first entry has the empty key, which filtre_sec reads as no filter at all.
    FiltreSecenekleri secenekler = {{QString(), QStringLiteral("Tümü")}, {HATIRLATMALI, QStringLiteral("Hatırlatmalı")}};
    // Fixed when the page is made: types added later show after the next login.
    for (const QString& t : notlar::not_turleri(oturum().liste(QStringLiteral("not_turu"))))
        secenekler.append({t, t});
    // The leading :: is needed: inside the class the plain name means the member hash filled on
    // the next line, which hides the free function.
    const FiltreSatiri filtreler = ::filtre_dugmeleri(secenekler, [this](const QString& anahtar) { filtre_sec(anahtar); });
    filtre_dugmeleri = filtreler.dugmeler;
    // The user's types may be many: the chips wrap onto a second line instead of being squeezed.
    // Their row stays (hidden) for the button group it owns.
    filtreler.satir->setParent(this);
    filtreler.satir->hide();
    auto* cipler = new QWidget;
    cipler->setObjectName(QStringLiteral("saydam"));
    auto* akis = new AkisDuzeni(4, cipler);
    akis->setContentsMargins(0, 0, 0, 0);
    // Walks the option list and not the hash, since a QHash has no fixed order and the chips would
    // come out shuffled.
    for (const auto& [anahtar, baslik] : secenekler)
        akis->addWidget(filtre_dugmeleri.value(anahtar));
    satir->addWidget(cipler, 1);
    disa_aktar = disari_aktar::dugme(this, [this] { return rapor(); });
    satir->addWidget(disa_aktar, 0, Qt::AlignTop);
    arama = arama_alani(QStringLiteral("Notlarda ara"), QStringLiteral("Notlarda ara"), 180, 260);
    satir->addWidget(arama, 0, Qt::AlignTop);
    id->addLayout(satir);

    auto* kap = new QWidget;
    kap->setObjectName(QStringLiteral("saydam"));
    izgara = new QGridLayout(kap);
    izgara->setContentsMargins(0, 0, 8, 0);
    izgara->setSpacing(12);
    izgara->setAlignment(Qt::AlignTop);
    filtrede_yok = etiket(QStringLiteral("Bu filtrede not yok."), QStringLiteral("body"), true);
    // Given a parent at once, because yerlestir puts it into the grid only when there are no
    // cards, and until then no layout owns it.
    filtrede_yok->setParent(kap);
    filtrede_yok->hide();
    QScrollArea* kaydirma = _kaydirilabilir(kap);
    kaydirma->setObjectName(QStringLiteral("saydam"));
    kaydirma->viewport()->setObjectName(QStringLiteral("saydam"));
    id->addWidget(kaydirma, 1);
    yigin->addWidget(icerik);

    // 2: until the first answer.
    ilk_yukleme = new IlkYukleme;
    yigin->addWidget(ilk_yukleme);
    yigin->setCurrentIndex(YUKLENIYOR);
    connect(ilk_yukleme, &IlkYukleme::tekrar_dene, this, &NotlarSayfasi::yenile);

    arama_zamanlayici = arama_gecikmesi(arama, [this] { yenile(); });
    connect(hizli, &QLineEdit::returnPressed, this, &NotlarSayfasi::hizli_kaydet);
    // Text already typed in the quick-note field is carried over into the form.
    connect(ayrintili, &QPushButton::clicked, this, [this] { yeni(hizli->text()); });
}

NotlarSayfasi::Gorunum NotlarSayfasi::gorunum() const { return Gorunum(yigin->currentIndex()); }

void NotlarSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    yenile();
}

void NotlarSayfasi::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The cards follow the width: a window made narrower goes down to two columns at once.
    if (notlar::sutun_sayisi(width()) != sutun_)
        yerlestir();
}

void NotlarSayfasi::filtre_sec(const QString& anahtar)
{
    // The reminder filter and a type exclude each other. "Genel" gives tur_ "Genel" and false,
    // HATIRLATMALI gives no type and true, and "" gives no type and false.
    hatirlatmali_ = anahtar == HATIRLATMALI;
    tur_ = anahtar.isEmpty() || hatirlatmali_ ? std::nullopt : std::optional<QString>(anahtar);
    // Sets every chip, so the row is also right when the filter is chosen from code and not by a
    // click.
    for (auto it = filtre_dugmeleri.begin(); it != filtre_dugmeleri.end(); ++it)
        it.value()->setChecked(it.key() == anahtar);
    yenile();
}

void NotlarSayfasi::yenile()
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;   // serverless: the page keeps its initial state
    // This load already takes the current search text, so a search still waiting on the timer
    // would only fetch the same list again.
    arama_zamanlayici->stop();
    const QString ara = arama->text();
    const std::optional<QString> tur = tur_;
    const bool hatirlatmali = hatirlatmali_;
    // Each load gets its own number. If loads 4 and 5 are under way and 5 answers first, the
    // answer of 4 finds liste_sirasi_ at 5 and is dropped; an error of load 4 is dropped in the
    // same way.
    const quint64 sira = ++liste_sirasi_;
    calistir(
        this, [api, ara, tur, hatirlatmali] { return api->notlar(ara, tur, hatirlatmali); },
        [this, sira](Kayit c) {
            // A slower earlier load must not replace a newer one.
            if (sira == liste_sirasi_)
                listeyi_doldur(std::move(c));
        },
        [this, sira, hata = liste_hatasi(yigin, ilk_yukleme, QStringLiteral("Notlar"))](const Hata& h) {
            if (sira == liste_sirasi_)
                hata(h);
        });
}

void NotlarSayfasi::listeyi_doldur(Kayit cevap)
{
    ilk_yukleme->basarili();
    // An answer that is not an object with an array under "notlar" counts as an empty list.
    son_liste_ = cevap.is_object() && cevap.contains("notlar") && cevap["notlar"].is_array() ? std::move(cevap["notlar"])
                                                                                             : Kayit::array();
    // The empty state is only for a list that is empty without search or filter. Otherwise the
    // content page must stay, as it holds the chips and the search field needed to widen the
    // result again. The cards are rebuilt here too, so that old ones do not linger.
    if (son_liste_.empty() && arama->text().isEmpty() && !tur_ && !hatirlatmali_) {
        kartlari_kur();
        yigin->setCurrentIndex(BOS);
        return;
    }
    yigin->setCurrentIndex(ICERIK);
    kartlari_kur();
}

void NotlarSayfasi::kartlari_kur()
{
    for (const QPointer<NotKarti>& k : kartlar)
        if (k) {
            izgara->removeWidget(k);
            // deleteLater waits for the event loop, so a card still inside one of its own handlers
            // is not destroyed under it. Until then it is out of the grid and would cover the new
            // cards, hence the hide.
            k->hide();
            k->deleteLater();
        }
    kartlar.clear();
    for (const Kayit& n : son_liste_) {
        if (!n.is_object())
            continue;
        // Made without a parent; adding it to the grid in yerlestir gives it one. The handlers
        // below hold their own copy of the record, because the next load replaces both son_liste_
        // and the card.
        auto* kart = new NotKarti(n);
        kartlar.append(kart);
        // The form opens once the click or menu is over: a reload while it is open may replace
        // the card that asked for it.
        auto ac = [this, n] { QTimer::singleShot(0, this, [this, n] { duzenle(n); }); };
        connect(kart, &NotKarti::ac_istendi, this, ac);
        connect(kart, &NotKarti::degisti, this, &NotlarSayfasi::yenile);
        sag_tik::bilesene_bagla(kart, this, ac, QStringLiteral("not_sil"), QStringLiteral("Not"), kayit::metin(n, "id"),
                                [this] { yenile(); });
    }
    yerlestir();
}

void NotlarSayfasi::yerlestir()
{
    sutun_ = notlar::sutun_sayisi(width());
    // The label and all cards leave the grid before anything is placed, so that no widget is in it
    // twice when the column count changes.
    izgara->removeWidget(filtrede_yok);
    for (const QPointer<NotKarti>& k : kartlar)
        if (k)
            izgara->removeWidget(k);
    // Three is the most columns there can be. Going from three to two, the third must fall back to
    // stretch 0, or it would keep a share of the width while empty.
    for (int c = 0; c < 3; ++c)
        izgara->setColumnStretch(c, c < sutun_ ? 1 : 0);
    if (kartlar.isEmpty()) {
        izgara->addWidget(filtrede_yok, 0, 0, Qt::AlignTop | Qt::AlignLeft);
        filtrede_yok->show();
        return;
    }
    filtrede_yok->hide();
    int i = 0;
    for (const QPointer<NotKarti>& k : kartlar) {
        if (!k)
            continue;
        // i counts only the cards that still exist, so a deleted one leaves no gap. With three
        // columns the fifth card has i = 4 and lands in row 1, column 1.
        izgara->addWidget(k, i / sutun_, i % sutun_, Qt::AlignTop);
        k->show();
        ++i;
    }
}

void NotlarSayfasi::hizli_kaydet()
{
    const QString metin = hizli->text().trimmed();
    ApiIstemcisiPtr api = oturum().api;
    // The flag makes a second Enter do nothing while the first save is under way, which would
    // otherwise store the note twice.
    if (metin.isEmpty() || !api || hizli_kaydediliyor_)
        return;
    hizli_kaydediliyor_ = true;
    // The field's text as typed, not the trimmed one: the comparison after the save is with the
    // raw field, and "ara " would never equal "ara".
    const QString gonderilen = hizli->text();
    Kayit v = Kayit::object();
    v["icerik"] = ss(metin);
    v["tur"] = "Genel";
    calistir(
        this, [api, v] { return api->not_kaydet(v); },
        [this, gonderilen](Kayit) {
            hizli_kaydediliyor_ = false;
            // What was typed meanwhile stays.
            if (hizli->text() == gonderilen)
                hizli->clear();
            yenile();
        },
        [this, hata = _hata(this, QStringLiteral("Notlar"))](const Hata& h) {
            // The text stays in the field after a failure, so Enter can send it again.
            hizli_kaydediliyor_ = false;
            hata(h);
        });
}

bool NotlarSayfasi::yeni(const QString& onerilen, const std::optional<QString>& dosya_id, const std::optional<QString>& kisi_id)
{
    NotFormu form(std::nullopt, dosya_id, kisi_id, window());
    form.metin->setPlainText(onerilen);
    form.metin->moveCursor(QTextCursor::End);
    // Only an accepted form with a result counts as a saved note and clears the quick-note field.
    // A result alone still reloads the list below.
    const bool kaydedildi = form.exec() == QDialog::Accepted && form.sonuc.has_value();
    if (kaydedildi)
        hizli->clear();
    if (form.sonuc)
        yenile();
    return kaydedildi;
}

bool NotlarSayfasi::duzenle(const Kayit& n)
{
    // No links are passed, since the form takes them from the stored note.
    NotFormu form(n, std::nullopt, std::nullopt, window());
    form.exec();
    if (form.sonuc)
        yenile();
    return form.sonuc.has_value();
}

disari_aktar::RaporVerisi NotlarSayfasi::rapor() const
{
    // Uses the list already loaded, so the export follows the search and filter of that load and
    // sends no request.
    return {QStringLiteral("Notlar"), QStringLiteral("Yalnız ben notları dahil değildir"), {notlar::disa_aktarma_bolumu(son_liste_)}};
}
