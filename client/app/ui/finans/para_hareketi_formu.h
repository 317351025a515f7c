#pragma once
// The form of one money movement of a fixed kind. The user says what happened ("Ücret alındı",
// "Masraf yapıldı"…), never which account: the server books it. A fee received can be tied to an
// open instalment of the client's fee contracts.

#include "ortak/form.h"

#include <QString>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class ParaHareketiFormu : public FormDiyalogu
{
    Q_OBJECT
public:
    // The edited movement's own kind wins over `tur`; `kisi_id` and `dosya_id` pre-select a new
    // movement's client and case file.
    explicit ParaHareketiFormu(const QString& tur = QStringLiteral("ucret_alindi"),
                               const std::optional<Kayit>& mevcut = std::nullopt, const QString& kisi_id = QString(),
                               const QString& dosya_id = QString(), QWidget* ust = nullptr);

    Kayit veri() override;
    KaydetIslevi kaydet_islevi(const Kayit& veri) override;

    // Rebuilds the instalment list from a `beklenen_odemeler` answer ("Taksite bağlama" first).
    void taksitleri_uygula(const Kayit& cevap);

    QString tur;
    QLabel* aciklama_satiri = nullptr;
    KisiKutusu* muvekkil = nullptr;
    DosyaSecici* dosya = nullptr;
    QLineEdit* tutar = nullptr;
    TarihKutusu* tarih = nullptr;
    QWidget* masraf_turu = nullptr;   // only for "masraf_yapildi"
    QComboBox* taksit = nullptr;      // only for "ucret_alindi"; items carry the instalment id
    Katlanir* ayrinti = nullptr;
    QLineEdit* makbuz_no = nullptr;
    QPlainTextEdit* aciklama = nullptr;

    // The instalment role carrying an item's remaining amount (lira, double).
    static constexpr int KALAN_ROLU = Qt::UserRole + 1;

private:
    // Asks for the chosen client's open instalments when the client differs from the last asked.
    void taksitleri_iste();
    void taksit_secildi(int i);

    std::optional<QString> sorulan_kisi_;
    bool soruldu_ = false;
    quint64 taksit_sirasi_ = 0;
};
