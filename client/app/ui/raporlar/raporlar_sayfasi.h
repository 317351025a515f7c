#pragma once
// The reports page: cards of the ready-made reports, each produced as a PDF or a workbook. A report
// is built in the background (its card shows it is being prepared and takes no second press
// meanwhile), then saved and opened through the list export's save flow.

#include "hazir_raporlar.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <utility>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class DosyaSecici;
class QCheckBox;
class QComboBox;
class QStackedWidget;
class KisiKutusu;
class QLabel;
class QProgressBar;
class QPushButton;
class SegmentSecici;
class TarihKutusu;

class RaporlarSayfasi : public QWidget
{
    Q_OBJECT
public:
    // Keys of the reports, also the object names of their cards.
    static inline const QString MUVEKKIL = QStringLiteral("muvekkil_dokumu");
    static inline const QString DOSYA = QStringLiteral("dosya_ozeti");
    static inline const QString DONEM = QStringLiteral("donem_ozeti");
    static inline const QString YAKLASAN = QStringLiteral("yaklasan_isler");
    static inline const QString KAPSAMLI = QStringLiteral("kapsamli_rapor");
    static inline const QString BAGLANTI = QStringLiteral("baglanti_raporu");
    // Where the comprehensive report's ticked sections are remembered.
    static inline const QString BOLUM_AYARI = QStringLiteral("raporlar/kapsamli_bolumler");

    explicit RaporlarSayfasi(QWidget* ust = nullptr);

    // Produces a report: `tur` is "pdf" or "excel". Checks the inputs first (an information box
    // "Rapor" when one is missing), then builds in the background and saves.
    void uret(const QString& rapor, const QString& tur);
    // Whether the report's card is busy building.
    bool hazirlaniyor(const QString& rapor) const;

    // The upcoming-work report's number of days (7 when no segment is chosen).
    int gun_sayisi() const;

    struct KartDugmeleri
    {
        QPushButton* excel = nullptr;
        QPushButton* pdf = nullptr;
        QLabel* durum = nullptr;            // "Hazırlanıyor…" while building
        QProgressBar* gosterge = nullptr;   // a busy bar beside it
    };
    KartDugmeleri dugmeler(const QString& rapor) const { return kartlar_.value(rapor); }

    KisiKutusu* muvekkil = nullptr;
    DosyaSecici* dosya = nullptr;
    TarihKutusu* baslangic = nullptr;
    TarihKutusu* bitis = nullptr;
    SegmentSecici* gunler = nullptr;
    // The comprehensive report's inputs.
    SegmentSecici* kapsamli_tur = nullptr;   // "kisi" or "dosya"
    KisiKutusu* kapsamli_kisi = nullptr;
    DosyaSecici* kapsamli_dosya = nullptr;
    TarihKutusu* kapsamli_baslangic = nullptr;
    TarihKutusu* kapsamli_bitis = nullptr;
    QList<std::pair<QString, QCheckBox*>> bolum_kutulari;   // in the order of the sections
    // The connection report's inputs: "Tüm bağlantılar" (no data) first, then every connection
    // (data: the person id), filled once in the background.
    QComboBox* baglanti_kisi = nullptr;
    TarihKutusu* baglanti_baslangic = nullptr;
    TarihKutusu* baglanti_bitis = nullptr;

signals:
    // The connection selector's load ended (filled, or left with "Tüm bağlantılar" on failure).
    void baglantilar_yuklendi();
    // A report's background work ended (built and saved, failed, or nothing saved).
    void bitti(const QString& rapor);

private:
    using Kurucu = std::function<hazir_raporlar::Rapor(ApiIstemcisi&)>;
    QWidget* kart(const QString& rapor, const QString& ikon_adi, const QString& baslik, const QString& aciklama,
                  QWidget* girdiler);
    // The builder of a report with its inputs, or nothing after an input check failed (and its
    // box was shown).
    std::optional<Kurucu> kurucu(const QString& rapor);
    void mesgul(const QString& rapor, bool mesgul);
    QWidget* kapsamli_girdileri();
    QWidget* baglanti_girdileri();

    QStackedWidget* kapsamli_secim_ = nullptr;

    QHash<QString, KartDugmeleri> kartlar_;
    QSet<QString> hazirlananlar_;   // reports being built now
};
