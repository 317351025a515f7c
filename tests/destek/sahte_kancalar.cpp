/*
 * Builds a table of lambdas that note each call in the object's public lists and take answers from
 * its public queues, then hands the table to a kancalar::Degistirici kept as a member. A test
 * fills the queues first, runs the code under test and reads the lists afterwards. The lambdas
 * capture this and nothing is locked, so hooks and test must share one thread.
 */
#include "sahte_kancalar.h"

SahteKancalar::SahteKancalar()
{
    kancalar::Kancalar k;
    // Makes one recording lambda per box kind; tur is captured by value because the lambda
    // outlives this constructor.
    auto kutu = [this](const QString& tur) {
        return [this, tur](QWidget* ust, const QString& baslik, const QString& metin) {
            kutular.append({tur, ust, baslik, metin});
        };
    };
    k.bilgi = kutu(QStringLiteral("bilgi"));
    k.uyari = kutu(QStringLiteral("uyari"));
    k.soru = [this](QWidget* ust, const QString& baslik, const QString& metin) {
        kutular.append({QStringLiteral("soru"), ust, baslik, metin});
        if (soru_cevaplari.isEmpty()) {
            ++cevapsiz_sorular;
            return varsayilan_cevap;
        }
        // With true and false queued, the first two questions get those and a third gets
        // varsayilan_cevap.
        return soru_cevaplari.dequeue();
    };
    k.dosya_sec = [this](QWidget*, const QString& baslik, const QString& yol, const QString& suzgec) {
        diyaloglar.append({QStringLiteral("dosya_sec"), baslik, yol, suzgec});
        return secilecek_dosyalar.isEmpty() ? QString() : secilecek_dosyalar.dequeue();
    };
    k.dosyalar_sec = [this](QWidget*, const QString& baslik, const QString& yol,
                            const QString& suzgec) {
        diyaloglar.append({QStringLiteral("dosyalar_sec"), baslik, yol, suzgec});
        return secilecek_listeler.isEmpty() ? QStringList() : secilecek_listeler.dequeue();
    };
    k.kayit_yeri_sec = [this](QWidget*, const QString& baslik, const QString& yol,
                              const QString& suzgec) {
        diyaloglar.append({QStringLiteral("kayit_yeri_sec"), baslik, yol, suzgec});
        return kayit_yerleri.isEmpty() ? QString() : kayit_yerleri.dequeue();
    };
    k.disarida_ac = [this](const QUrl& adres) {
        acilanlar.append(adres);
        return acma_sonucu;
    };
    k.bildirim = [this](const QString& baslik, const QString& metin) {
        bildirimler.append({baslik, metin});
    };
    // Each call opens a new QSettings on the same path, so values written through one are there
    // for the next.
    k.ayarlar = [this] { return std::make_unique<QSettings>(ayar_dosyasi(), QSettings::IniFormat); };
    degistirici_ = std::make_unique<kancalar::Degistirici>(std::move(k));
}

// degistirici_ is declared last and so destroyed first, while the lists and klasor_ its lambdas
// use still exist.
SahteKancalar::~SahteKancalar() = default;

QList<SahteKancalar::Kutu> SahteKancalar::kutular_turu(const QString& tur) const
{
    QList<Kutu> l;
    for (const Kutu& k : kutular)
        if (k.tur == tur)
            l.append(k);
    return l;
}

QString SahteKancalar::ayar_dosyasi() const { return klasor_.filePath(QStringLiteral("ayarlar.ini")); }
