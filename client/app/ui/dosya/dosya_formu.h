#pragma once
// The case-file form: opens a new case file or edits one. Branch, court unit, main number and
// parties up front; procedure, stage, status, subject, value, recess, criminal details and the
// appeal numbers under "Daha fazla ayrıntı". The lists of procedures, stages and roles follow
// the branch.

#include "ortak/form.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class KisiSecici;

// The Turkish alphabetical sort key: each letter's place in "abcçdefgğhıijklmnoöprsştuüvyz",
// anything else 99. Compare keys lexicographically (a prefix comes first).
QList<int> _tr_sira(const QString& metin);
bool tr_once(const QString& a, const QString& b);

// The authority whose number "Esas no" holds for a branch: "icra" for enforcement, "savcilik" for
// an investigation, "ilk_derece" for every other branch.
QString ana_makam(const QString& kol);

class DosyaFormu : public FormDiyalogu
{
    Q_OBJECT
public:
    explicit DosyaFormu(const std::optional<Kayit>& mevcut = std::nullopt, QWidget* ust = nullptr);

    Kayit veri() override;
    KaydetIslevi kaydet_islevi(const Kayit& veri) override;

    // The chosen branch key, or "hukuk" when none is chosen.
    QString kol() const;
    // Refills procedures, stages and roles for the chosen branch.
    void kol_degisti();

    QComboBox* yargi_kolu = nullptr;
    QWidget* il = nullptr;
    Secici* ilce = nullptr;
    QSpinBox* birim_no = nullptr;
    QWidget* birim_turu = nullptr;
    QLineEdit* esas_no = nullptr;
    KisiSecici* taraflar = nullptr;
    Katlanir* ayrinti = nullptr;
    QComboBox* usul = nullptr;
    QComboBox* asama = nullptr;
    QComboBox* durum = nullptr;
    QComboBox* gelis_turu = nullptr;
    QLineEdit* konu = nullptr;
    QLineEdit* deger = nullptr;
    QCheckBox* adli_tatil = nullptr;
    QWidget* ceza_blogu = nullptr;
    QCheckBox* tutuklu = nullptr;
    QSpinBox* ceza_yil = nullptr;
    QSpinBox* ceza_ay = nullptr;
    QSpinBox* ceza_gun = nullptr;
    QLineEdit* istinaf_no = nullptr;
    QLineEdit* temyiz_no = nullptr;
    QPlainTextEdit* aciklama = nullptr;

private:
    void il_degisti();
    void doldur(const Kayit& d);
    Kayit numaralar() const;
};
