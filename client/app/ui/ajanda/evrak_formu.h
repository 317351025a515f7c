#pragma once
// The paper form: adds or edits an incoming or outgoing paper, records how and when it was
// served, shows the day service counts as made, and can start a deadline in the same save. It
// fills itself from the reading of a served notice (`oneri`) or from an AI recognition of its
// document; nothing it fills is saved before the user presses "Kaydet".

#include "ortak/form.h"

#include <QDate>
#include <optional>

class BelgeAlani;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SureAlanlari;

namespace evrak {
// The value under a key as it is (null when absent), for the date helpers that read values.
Kayit deger(const Kayit& k, std::string_view anahtar);
// The record under a key; none when absent, null or not a record.
std::optional<Kayit> nesne(const Kayit& k, std::string_view anahtar);
// The day service counts as made: none without a method; the fifth day after the paper reached
// the office for electronic service ("e_tebligat"); that same day for any other method.
std::optional<QDate> teblig_gunu(const QString& sekil, const std::optional<QDate>& ulasma);
// The information line under the service fields for a method and a reached day.
QString teblig_bilgisi(const QString& sekil, const std::optional<QDate>& ulasma);
// The deadline template an AI-recognised paper suggests for a case file's branch ("hukuk" when
// no case file is known); empty for none.
QString yz_sablonu(const QString& kol, bool gerekceli_karar, const QString& evrak_turu);
// The lines of an AI suggestion that go into the note (expectation, summary, interim decisions,
// next hearing).
QStringList yz_not_satirlari(const Kayit& oneri);
// The note a reading of a served notice writes.
QString okuma_notu(const Kayit& okuma);
// "2025/412 · İstanbul 3. Asliye Hukuk": the number and court of a reading, those present.
QString okuma_dosya_etiketi(const Kayit& okuma);
// Whether a case file of the `dosyalar` list is the one a prepared new case file stands for: the
// same number (and the same court, when both name one), compared in Turkish lower case.
bool ayni_dosya(const Kayit& dosya, const Kayit& yeni_dosya);
// Whether the user may open case files: not an office employee, or one whose workspace shares
// the case files.
bool dosya_acabilir();
} // namespace evrak

class EvrakFormu : public FormDiyalogu
{
    Q_OBJECT
public:
    EvrakFormu(QWidget* ust, const std::optional<Kayit>& mevcut = std::nullopt,
               const std::optional<QString>& dosya_id = std::nullopt,
               const std::optional<Kayit>& oneri = std::nullopt,
               const std::optional<Kayit>& belge = std::nullopt, bool yz_otomatik = false);

    Kayit veri() override;
    void done(int sonuc_kodu) override;
    KaydetIslevi kaydet_islevi(const Kayit& veri) override;

    // Direction as a click on the segment would set it.
    void yon_sec(const QString& yon);
    // The service day the fields give now.
    std::optional<QDate> teblig_gunu() const;
    // Runs the AI recognition of the attached document; `sessiz` swallows the failures that only
    // mean "not available here".
    void yz_doldur(bool sessiz);
    // Applies a recognition answer ({oneri} or {hata}) as its arrival would.
    void yz_cevabi(const Kayit& cevap, bool sessiz);
    // Whether the AI button is offered now.
    bool yz_sunulur() const;

    SegmentSecici* yon = nullptr;
    QWidget* tur = nullptr;
    QLineEdit* baslik = nullptr;
    DosyaSecici* dosya = nullptr;
    TarihKutusu* tarih = nullptr;
    BelgeAlani* belge = nullptr;
    QPushButton* yz_dugmesi = nullptr;
    QWidget* gelen_grubu = nullptr;
    KisiKutusu* kimden = nullptr;
    QWidget* teblig_sekli = nullptr;
    TarihKutusu* ulasma = nullptr;
    QLabel* teblig_bilgi = nullptr;
    QCheckBox* sure_baslatir = nullptr;
    SureAlanlari* sure_alanlari = nullptr;
    QWidget* kime_alani = nullptr;
    KisiKutusu* kime = nullptr;
    Katlanir* ayrinti = nullptr;
    QPlainTextEdit* aciklama = nullptr;
    QLabel* okuma_bandi = nullptr;
    QLabel* yz_bandi = nullptr;

    // Read by the openers after the dialog: the last applied AI suggestion and a recognised
    // power of attorney the user chose to file as such.
    std::optional<Kayit> yz_oneri;
    std::optional<Kayit> yz_vekalet;
    // The case file a reading prepared, opened with the paper when "+ Yeni dosya aç" stays chosen.
    std::optional<Kayit> yeni_dosya;

private:
    void okumayi_uygula(const Kayit& okuma);
    void doldur(const Kayit& e);
    void teblig_yenile();
    void yz_dugmesini_yenile();
    void yz_onerisini_uygula(const Kayit& oneri);
    // The deadline template for the case file selected now; waits for the case-file list when
    // it has not arrived yet, so the branch is the recognised case file's.
    void yz_sablonunu_sec(const Kayit& oneri);
    void yz_bandini_yaz(const Kayit& oneri, const QString& sablon);
    QLabel* bant(const QString& ad);
    // The power-of-attorney question; true when the form closes to open that form instead.
    bool vekaletname_sorusu(const Kayit& vekalet);

    bool sure_isaretliydi_ = false;
    bool yz_calisiyor_ = false;
    quint64 yz_sirasi_ = 0;
};
