#pragma once
// The deadline form and the pieces it shares with the paper form: SureAlanlari, the group of a
// deadline's fields (template, purpose, start, amount and unit, legal basis, the last-day preview,
// a last day set by hand), and SureOnizleme, the server's suggested last day with its reasoning.
// The program proposes, the lawyer confirms: the calculation is shown, the last day may be
// overridden.

#include "ortak/bilesenler.h"
#include "ortak/form.h"

#include <QDate>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTimer;

// Units when the reference data has none: key → label.
const Secenekler& VARSAYILAN_SURE_BIRIMLERI();

// "Önerilen son gün": the day the server's deadline calculation gives for the inputs, with the
// steps that led to it and its warnings. Asks 300 ms after the last change of the inputs, and
// shows only the answer to the newest inputs.
class SureOnizleme : public Kart
{
    Q_OBJECT
public:
    static constexpr int GECIKME_MS = 300;

    explicit SureOnizleme(QWidget* ust = nullptr);

    // Stores the inputs and asks about them after the pause; earlier inputs are forgotten.
    void guncelle(const std::optional<QDate>& baslangic, qint64 miktar, const QString& birim,
                  const std::optional<QString>& dosya_id);
    // Shows a `sure_hesapla` answer.
    void goster(const Kayit& cevap);
    // The day of the last answer shown; none before the first.
    std::optional<QDate> onerilen() const { return onerilen_; }

    QLabel* gun = nullptr;
    QLabel* gerekce = nullptr;
    QLabel* uyari = nullptr;
    QTimer* zamanlayici = nullptr;

signals:
    // An answer was shown.
    void gosterildi();

private:
    void sor();
    void temizle();

    std::optional<QDate> baslangic_;
    qint64 miktar_ = 0;
    QString birim_;
    std::optional<QString> dosya_id_;
    quint64 sira_ = 0;
    std::optional<QDate> onerilen_;
};

// The fields of a deadline. The paper form passes its own date box as the start
// (`baslangic_kutusu`), its case-file selector (`dosya`) and, when the start is not simply that
// box's date, a function giving the start day for the preview (`baslangic_islevi`).
class SureAlanlari : public QWidget
{
    Q_OBJECT
public:
    SureAlanlari(QDateEdit* baslangic_kutusu, DosyaSecici* dosya, QWidget* ust = nullptr,
                 std::function<QDate()> baslangic_islevi = {});

    // Fills the fields from a deadline record; the record's template is selected silently (its own
    // values stay) and remembered for the next rebuild of the template list.
    void ayarla(const Kayit& sure);
    // baslik, sablon_kodu, dayanak, miktar, birim and son_gun (null unless set by hand); throws
    // DogrulamaHatasi without a purpose.
    Kayit veri() const;
    // Asks the preview about the current inputs (after its pause).
    void onizlemeyi_yenile();
    // Rebuilds the template list from a `sure_sablonlari` answer (see the .cpp for the rules).
    void sablonlari_uygula(const Kayit& cevap);
    // The start day the preview uses.
    std::optional<QDate> baslangic_gunu() const;

    // A template code to select (as the user would, filling the fields) as soon as the template
    // list has been rebuilt; set before the list arrives, e.g. from a document recognition.
    // Cleared once applied.
    QString bekleyen_sablon;

    QComboBox* sablon = nullptr;
    QLineEdit* baslik = nullptr;
    QDateEdit* baslangic = nullptr;      // the group's own start field or the one it was given
    QWidget* baslangic_alani = nullptr;  // the labelled own start field; none when given a box
    QSpinBox* miktar = nullptr;
    QComboBox* birim = nullptr;
    QLineEdit* dayanak = nullptr;
    SureOnizleme* onizleme = nullptr;
    QCheckBox* elle = nullptr;
    TarihKutusu* son_gun = nullptr;

private:
    void sablonlari_iste(const std::optional<QString>& kol);
    void sablon_secildi(int i);
    void birimleri_doldur();

    DosyaSecici* dosya_ = nullptr;
    std::function<QDate()> baslangic_islevi_;
    QString kayit_sablonu_;     // the template code of the record being edited
    bool son_gun_ayarli_ = false;
    quint64 sablon_sirasi_ = 0;
};

class SureFormu : public FormDiyalogu
{
    Q_OBJECT
public:
    explicit SureFormu(const std::optional<Kayit>& mevcut = std::nullopt,
                       const std::optional<QString>& dosya_id = std::nullopt, QWidget* ust = nullptr);

    Kayit veri() override;
    KaydetIslevi kaydet_islevi(const Kayit& veri) override;

    DosyaSecici* dosya = nullptr;
    SureAlanlari* alanlar = nullptr;
    Katlanir* ayrinti = nullptr;
    QPlainTextEdit* aciklama = nullptr;
};
