/*
 * Asks which pending deadlines a filed petition has settled and sends the ticked ones to the
 * server as done. The entry function fetches the pending deadlines and opens the dialog when there
 * are some; the dialog then runs its own background job and reports the outcome per deadline.
 * Boxes, deadlines and results are matched by position alone, so their order must not change
 * between the steps. While the job runs, calisiyor_ blocks a second start and keeps the dialog
 * from being cancelled.
 */
#include "yazi/sure_kapatma_sorusu.h"

#include "ortak/arka_gorev.h"
#include "ortak/bilesenler.h"
#include "ortak/kancalar.h"
#include "oturum.h"
#include "stil.h"
#include "sure_kapatma.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

SureKapatmaSorusu::SureKapatmaSorusu(QWidget* ust, const QList<Kayit>& sureler, const QString& yazi_metni)
    : QDialog(ust), sureler_(sureler)
{
    setWindowTitle(QStringLiteral("Süre yapıldı mı?"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(20, 18, 20, 16);
    d->setSpacing(10);
    d->addWidget(etiket(QStringLiteral("Bu dosyada bekleyen süre var"), QStringLiteral("section")));
    d->addWidget(etiket(QStringLiteral("Dilekçeyi UYAP'tan gönderdiysen ilgili süreyi \"yapıldı\" olarak "
                                       "işaretleyebilirim. Program UYAP'a bağlı olmadığı için gönderildiğini bilemez; "
                                       "emin değilsen \"Henüz göndermedim\" de, süre takipte kalır."),
                        QStringLiteral("caption"), true, true));
    const int secili = sure_kapatma::en_benzer(sureler_, yazi_metni);
    for (int i = 0; i < sureler_.size(); ++i) {
        auto* k = new QCheckBox(sure_kapatma::satir(sureler_[i]));
        // One box at most starts ticked; an index outside the list leaves them all empty.
        k->setChecked(i == secili);
        kutular << k;
        d->addWidget(k);
    }

    auto* alt = new QHBoxLayout;
    alt->setSpacing(8);
    alt->addStretch(1);
    gondermedim = new QPushButton(QStringLiteral("Henüz göndermedim"));
    // Enter picks the answer that leaves the deadlines pending; the marking button gives up
    // autoDefault below, so it does not become the default merely by taking the focus.
    gondermedim->setDefault(true);
    alt->addWidget(gondermedim);
    isaretle = new QPushButton(QStringLiteral(" Evet, gönderdim: seçilenleri yapıldı yap"));
    isaretle->setObjectName(QStringLiteral("birincil"));
    isaretle->setIcon(ikon(QStringLiteral("check"), QStringLiteral("on-brand")));
    isaretle->setAutoDefault(false);
    dugme_adi_ver(isaretle);
    alt->addWidget(isaretle);
    d->addSpacing(6);
    d->addLayout(alt);

    connect(gondermedim, &QPushButton::clicked, this, &SureKapatmaSorusu::reject);
    connect(isaretle, &QPushButton::clicked, this, &SureKapatmaSorusu::_isaretle);
}

// Escape and the window's close button come through here as well, so the dialog cannot vanish
// before the results are back.
void SureKapatmaSorusu::reject()
{
    if (!calisiyor_)
        QDialog::reject();
}

void SureKapatmaSorusu::_isaretle()
{
    if (calisiyor_)
        return;
    QList<Kayit> secilenler;
    // Box i stands for deadline i, as the constructor adds them in the same loop.
    for (int i = 0; i < kutular.size(); ++i)
        if (kutular[i]->isChecked())
            secilenler << sureler_[i];
    if (secilenler.isEmpty()) {
        kancalar::bilgi(this, QStringLiteral("Süre"), QStringLiteral("İşaretlenecek süreyi seç."));
        return;
    }
    ApiIstemcisiPtr api = oturum().api;
    // The ids are read before the job starts, so it needs neither the dialog nor its records.
    QStringList idler;
    for (const Kayit& s : secilenler)
        idler << kayit::metin(s, "id");
    calisiyor_ = true;
    gondermedim->setEnabled(false);
    isaretle->setEnabled(false);
    // One deadline's failure does not stop the others; each outcome is reported.
    calistir(
        this,
        [api, idler]() {
            QList<std::optional<Hata>> sonuclar;
            for (const QString& id : idler) {
                try {
                    // Thrown inside the loop, a missing client becomes an ordinary error for each
                    // deadline and is reported like a failed call.
                    if (!api)
                        throw ApiHatasi(QStringLiteral("sunucu_ayarli_degil"));
                    api->sure_durum(id, QStringLiteral("yerine_getirildi"));
                    sonuclar << std::nullopt;
                } catch (...) {
                    sonuclar << Hata::yakala();
                }
            }
            return sonuclar;
        },
        [this, secilenler](QList<std::optional<Hata>> sonuclar) { _bitti(sonuclar, secilenler); });
}

// Counts the empty results as successes and lists the rest. With three ticked and one refused, the
// text says 2 were marked and 1 stays pending, followed by that deadline's title and error, and
// the dialog closes. With none marked it stays open with its buttons enabled again.
void SureKapatmaSorusu::_bitti(const QList<std::optional<Hata>>& sonuclar, const QList<Kayit>& secilenler)
{
    calisiyor_ = false;
    gondermedim->setEnabled(true);
    isaretle->setEnabled(true);
    int isaretlenen = 0;
    QStringList hatalar;
    for (int i = 0; i < sonuclar.size(); ++i) {
        if (!sonuclar[i])
            ++isaretlenen;
        else
            hatalar << QStringLiteral("• ") + kayit::metin(secilenler.value(i), "baslik") + QStringLiteral(": ") +
                           gosterilecek_metin(*sonuclar[i]);
    }
    const QString yapildi = QStringLiteral("%1 süre yapıldı olarak işaretlendi.").arg(isaretlenen);
    if (hatalar.isEmpty()) {
        kancalar::bilgi(this, QStringLiteral("Süre"),
                        yapildi + QStringLiteral(" Yanlışsa Süreler'de \"Yapıldı\" işaretini kaldırman yeter."));
        accept();
        return;
    }
    const QString bas = isaretlenen > 0
                            ? yapildi + QStringLiteral(" %1 süre işaretlenemedi, takipte kalıyor:").arg(hatalar.size())
                            : QStringLiteral("Süre yapıldı olarak işaretlenemedi, takipte kalıyor:");
    kancalar::uyari(this, QStringLiteral("Süre"), bas + u'\n' + hatalar.join(u'\n'));
    // Nothing marked: the question stays, to try again or to leave the deadlines pending.
    if (isaretlenen > 0)
        accept();
}

void sure_kapatmayi_oner(QWidget* ust, const QString& dosya_id, const QString& yazi_metni)
{
    ApiIstemcisiPtr api = oturum().api;
    if (!api || dosya_id.isEmpty())
        return;
    QPointer<QWidget> ust_ptr(ust);
    calistir(
        ust, [api, dosya_id]() { return api->sureler(QStringLiteral("bekliyor"), dosya_id); },
        [ust_ptr, yazi_metni](Kayit cevap) {
            QList<Kayit> sureler;
            // Entries that are not objects are dropped before the emptiness check, so an answer
            // holding nothing else asks no question.
            for (const Kayit& s : kayit::liste(cevap, "sureler"))
                if (s.is_object())
                    sureler << s;
            if (sureler.isEmpty())
                return;
            // On the heap: the editor may be closed under the running question, taking it along.
            QPointer<SureKapatmaSorusu> soru = new SureKapatmaSorusu(ust_ptr, sureler, yazi_metni);
            // exec() runs its own event loop; if the parent goes meanwhile, the pointer turns null
            // and the delete below does nothing.
            soru->exec();
            delete soru;
        });
}
