#pragma once
// A lawyer's fee contract: one or more clients (jointly liable), the case files it covers, how
// the fee is set and paid, the instalment schedule (generated or typed) and the signed copy.

#include "ortak/form.h"

#include <QString>
#include <QStringList>
#include <optional>

class BelgeAlani;
class CokluSecici;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class SozlesmeFormu : public FormDiyalogu
{
    Q_OBJECT
public:
    explicit SozlesmeFormu(const std::optional<Kayit>& mevcut = std::nullopt, const QString& kisi_id = QString(),
                           QWidget* ust = nullptr);

    Kayit veri() override;
    KaydetIslevi kaydet_islevi(const Kayit& veri) override;
    void done(int sonuc_kodu) override;

    // "Taksitleri oluştur": a new schedule from the amount, count and first due day; a failure
    // goes to the error line and leaves the table as it was.
    void taksitleri_olustur();
    // The table's rows as the record's `taksitler`; throws DogrulamaHatasi for an unreadable row.
    Kayit taksit_satirlari() const;
    // Appends a row; `id` is the instalment's id (none for a new one).
    void taksit_satiri_ekle(const QString& vade, const QString& tutar, const std::optional<QString>& id = std::nullopt);

    // The role of the first cell carrying the row's kept instalment id.
    static constexpr int TAKSIT_ID_ROLU = Qt::UserRole + 1;

    KisiKutusu* muvekkil_kutusu = nullptr;
    CokluSecici* muvekkiller = nullptr;
    DosyaSecici* dosya_kutusu = nullptr;
    CokluSecici* dosyalar = nullptr;
    TarihKutusu* tarih = nullptr;
    SegmentSecici* ucret_yontemi = nullptr;
    QWidget* tutar_alani = nullptr;
    QLineEdit* tutar = nullptr;
    QWidget* yuzde_alani = nullptr;
    QDoubleSpinBox* yuzde = nullptr;
    SegmentSecici* odeme_plani = nullptr;
    QWidget* taksit_alani = nullptr;
    QSpinBox* taksit_sayisi = nullptr;
    TarihKutusu* ilk_vade = nullptr;
    QPushButton* olustur = nullptr;
    QTableWidget* taksitler = nullptr;
    BelgeAlani* belge = nullptr;
    Katlanir* ayrinti = nullptr;
    QPlainTextEdit* aciklama = nullptr;

    // The server's answer held "yuzde_sinir_ustu": the information box was shown.
    bool yuzde_uyarisi_gosterildi = false;

private:
    void gorunurlukleri_yenile();
    void doldur(const Kayit& s);
};
