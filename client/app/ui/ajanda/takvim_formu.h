#pragma once
// The calendar entry form (a hearing, a site visit, a meeting: anything on a given day) and the
// clash box that follows a save when the server reports entries on the same day at a close time.

#include "ortak/form.h"

#include <QDate>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
class QMessageBox;
class QPlainTextEdit;

// Reminder choices in order: minutes before the start (none first) and their names.
const QList<std::pair<std::optional<int>, QString>>& HATIRLATMALAR();

class TakvimFormu : public FormDiyalogu
{
    Q_OBJECT
public:
    // `dosya_id` and `gun_onerisi` pre-set a new entry's case file and day.
    explicit TakvimFormu(const std::optional<Kayit>& mevcut = std::nullopt,
                         const std::optional<QString>& dosya_id = std::nullopt,
                         const std::optional<QDate>& gun_onerisi = std::nullopt, QWidget* ust = nullptr);

    Kayit veri() override;
    KaydetIslevi kaydet_islevi(const Kayit& veri) override;
    void done(int sonuc_kodu) override;

    // The opener may pre-fill these before showing the form (a hearing read from a paper).
    QWidget* tur = nullptr;            // Secici over the user list "takvim_turu"
    DosyaSecici* dosya = nullptr;
    TarihKutusu* tarih = nullptr;
    SaatKutusu* saat = nullptr;
    QCheckBox* tum_gun = nullptr;      // "Saati belli değil"
    QLineEdit* yer = nullptr;
    Katlanir* ayrinti = nullptr;
    QWidget* katilim = nullptr;
    QWidget* hatirlat = nullptr;
    QPlainTextEdit* aciklama = nullptr;
    QCheckBox* tamamlandi = nullptr;

private:
    void doldur(const Kayit& k);

    Kayit gonderilen_;
};

// "HH:MM" of an entry's local start, or "gün boyu" for an entry without a time.
QString saat_metni(const Kayit& kayit);

// Opens the excuse petition for the court of `katilinamayan`, naming `diger` as the hearing that
// keeps the lawyer away. Set by the writing desk; while it is empty the clash box offers no
// petition.
using MazeretAcici = std::function<void(QWidget* ust, const Kayit& katilinamayan, const Kayit& diger)>;
MazeretAcici& mazeret_yazisi_ac();

// The clash box, built but not shown: title "Çakışma", the saved entry and one line per clash,
// "Tamam", and the petition buttons (object names "mazeret_bu" and "mazeret_diger") when the
// petition can be opened and the case files allow them.
std::unique_ptr<QMessageBox> cakisma_kutusu(QWidget* ust, const Kayit& kayit, const Kayit& cakismalar);
// Shows the clash box over `ust` for the data sent for the saved entry and the clashes of the
// save's answer, and opens the chosen petition.
void cakisma_uyarisi(QWidget* ust, const Kayit& kayit, const Kayit& cakismalar);
// What the form calls after a save with clashes (cakisma_uyarisi; tests replace it).
std::function<void(QWidget* ust, const Kayit& kayit, const Kayit& cakismalar)>& cakisma_gosterici();
