/*
 * Lets the user pick a decision, a relation and the petition mark, and turns them into a link to
 * one case file. The selector is filled in the background by kararlari_yukle() and doldur();
 * veri() then checks the choice and packs it into a record, from which kaydet_islevi() makes the
 * function that calls the server. An entry's data holds the decision id, and an empty id means
 * that nothing is chosen.
 */
#include "kutuphane/karar_secimi.h"

#include "kutuphane/karar_formu.h"
#include "kutuphane/karar_ortak.h"
#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/sayfalar.h"
#include "oturum.h"
#include "stil.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString BOS_SECIM = QStringLiteral("Kütüphaneden karar seç");
} // namespace

KararSecimi::KararSecimi(const QString& dosya_id, QWidget* ust)
    : FormDiyalogu(QStringLiteral("Karar bağla"), 560, ust), dosya_id_(dosya_id)
{
    kaydet->setText(QStringLiteral("Bağla"));
    dugme_adi_ver(kaydet);

    karar_kutusu = new Secici(true, std::nullopt, BOS_SECIM);
    // Added without data, so currentData() reads as an empty string here and veri() refuses it. It
    // has to stay at index 0, the fallback index used below.
    karar_kutusu->addItem(BOS_SECIM);
    karar_kutusu->setCurrentIndex(0);
    alan_adi_ver(karar_kutusu, QStringLiteral("Karar"));
    govde->addWidget(alan(QStringLiteral("Karar"), karar_kutusu));

    yeni_dugmesi = new QPushButton(QStringLiteral(" Kütüphanede yok mu? Yeni karar ekle"));
    yeni_dugmesi->setObjectName(QStringLiteral("baglanti"));
    yeni_dugmesi->setIcon(ikon(QStringLiteral("plus"), QStringLiteral("brand")));
    yeni_dugmesi->setCursor(Qt::PointingHandCursor);
    // Push buttons in a QDialog are auto-default, so Enter could otherwise open the new decision
    // form.
    yeni_dugmesi->setAutoDefault(false);
    dugme_adi_ver(yeni_dugmesi);
    connect(yeni_dugmesi, &QPushButton::clicked, this, [this] { yeni_karar(); });
    govde->addWidget(yeni_dugmesi, 0, Qt::AlignLeft);

    iliski = kutuphane::iliski_segmentleri();
    govde->addWidget(alan(QStringLiteral("Bu dosya için"), iliski));
    dilekce = new QCheckBox(QStringLiteral("Dilekçede kullanıldı"));
    govde->addWidget(dilekce);
    govde->addStretch(1);

    kararlari_yukle();
    karar_kutusu->setFocus();
    boyutla();
}

void KararSecimi::kararlari_yukle(const std::optional<QString>& secilecek)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api)
        return;
    // Numbers each request so that late answers and errors are dropped. If the constructor sent
    // request 1 and a newly added decision caused request 2, answer 1 could lack that decision and
    // must not overwrite the list.
    const quint64 sira = ++sira_;
    calistir(
        this, [api]() { return api->kararlar(); },
        [this, sira, secilecek](Kayit c) {
            if (sira == sira_)
                doldur(c, secilecek);
        },
        [this, sira](const Hata& h) {
            if (sira == sira_)
                _hata(this, QStringLiteral("Karar bağla"))(h);
        });
}

void KararSecimi::doldur(const Kayit& cevap, const std::optional<QString>& secilecek)
{
    // The user's choice survives a refill unless a new decision is to be chosen.
    const QString onceki = secilecek.value_or(karar_kutusu->currentData().toString());
    // The previous choice is read before this call, because clearing drops the current entry and
    // its data.
    karar_kutusu->clear();
    karar_kutusu->addItem(BOS_SECIM);
    for (const Kayit& k : kayit::liste(cevap, "kararlar")) {
        // A decision without an id is left out, since choosing it would look the same as choosing
        // nothing.
        const QString id = kayit::metin(k, "id");
        if (!id.isEmpty())
            karar_kutusu->addItem(kutuphane::secim_metni(k), id);
    }
    // findData() gives -1 when the earlier decision is no longer in the list; the max() below
    // turns that into 0, the empty entry.
    const int i = onceki.isEmpty() ? 0 : karar_kutusu->findData(onceki);
    karar_kutusu->setCurrentIndex(std::max(0, i));
    emit kararlar_geldi();
}

bool KararSecimi::yeni_karar()
{
    KararFormu form(std::nullopt, this);
    form.exec();
    if (!form.sonuc)
        return false;
    const QString id = kayit::metin(*form.sonuc, "id");
    // Shown at once under its citation, so that "Bağla" works before the refill arrives.
    if (!id.isEmpty() && karar_kutusu->findData(id) < 0)
        karar_kutusu->addItem(kutuphane::secim_metni(*form.sonuc), id);
    karar_kutusu->setCurrentIndex(std::max(0, karar_kutusu->findData(id)));
    // Passing the id makes the refill choose the new decision, and the new request number discards
    // a list still on its way.
    kararlari_yukle(id);
    return true;
}

Kayit KararSecimi::veri()
{
    const QString id = karar_kutusu->currentData().toString();
    if (id.isEmpty())
        throw DogrulamaHatasi(QStringLiteral("Bir karar seç ya da yeni ekle."));
    Kayit v = Kayit::object();
    v["karar_id"] = ss(id);
    v["dosya_id"] = ss(dosya_id_);
    // With no segment chosen the link is stored as "bilgi".
    v["iliski"] = ss(iliski->secili().isEmpty() ? QStringLiteral("bilgi") : iliski->secili());
    v["dilekcede_kullanildi"] = dilekce->isChecked();
    return v;
}

FormDiyalogu::KaydetIslevi KararSecimi::kaydet_islevi(const Kayit& v)
{
    // The values are copied out so that the returned function depends on neither the record nor
    // the dialog's widgets when it runs.
    const QString id = kayit::metin(v, "karar_id");
    const QString dosya_id = kayit::metin(v, "dosya_id");
    const QString iliski_ = kayit::metin(v, "iliski");
    const bool dilekcede = kayit::mantik(v, "dilekcede_kullanildi");
    return [id, dosya_id, iliski_, dilekcede](ApiIstemcisi& api) {
        Kayit c = api.karar_bagla(id, dosya_id, iliski_, dilekcede);
        // The link's answer may be empty; the caller needs to know which decision was linked.
        if (!c.is_object())
            c = Kayit::object();
        c["karar_id"] = ss(id);
        return c;
    };
}
