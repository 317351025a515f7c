#pragma once
// Adding or editing a decision of the library: court and chamber (a list of Yargıtay chambers, a
// free text for other courts), numbers and date, a short name, tags, summary, the decision's PDF
// and the pasted full text. The server builds the citation; links to case files are not sent,
// so an edit never touches them.

#include "ortak/form.h"

#include <QString>

class BelgeAlani;
class CokluSecici;
class QLineEdit;
class QPlainTextEdit;

class KararFormu : public FormDiyalogu
{
    Q_OBJECT
public:
    explicit KararFormu(const std::optional<Kayit>& mevcut = std::nullopt, QWidget* ust = nullptr);

    Kayit veri() override;
    KaydetIslevi kaydet_islevi(const Kayit& veri) override;
    void done(int sonuc_kodu) override;

    // The chosen court key.
    QString mahkeme() const;
    void mahkeme_sec(const QString& anahtar);
    // Whether the chamber is the Yargıtay list (else the free-text field).
    bool daire_listesi_gorunur() const;

    QWidget* mahkeme_kutusu = nullptr;     // QComboBox or Secici over karar_mahkemeleri
    QWidget* daire_kutusu = nullptr;       // the Yargıtay chambers, "Daire seç" first
    QLineEdit* daire_metni = nullptr;      // the chamber of any other court
    QLineEdit* esas_no = nullptr;
    QLineEdit* karar_no = nullptr;
    TarihKutusu* karar_tarihi = nullptr;
    QLineEdit* kisa_ad = nullptr;
    Secici* etiket_kutusu = nullptr;
    CokluSecici* etiketler = nullptr;
    QPlainTextEdit* ozet = nullptr;
    BelgeAlani* belge = nullptr;
    Katlanir* tam_metin_katlanir = nullptr;
    QPlainTextEdit* tam_metin = nullptr;

private:
    void daireyi_ayarla();
    void doldur(const Kayit& k);
};
