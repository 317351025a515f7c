#pragma once
// Powers of attorney: VekaletFormu adds and edits one, VekaletListesi lists them (the full list
// in the directory's "Vekâletnameler" view; the short one, filtered to a person or a case file, on
// the person card and the case-file card).

#include "ortak/disari_aktar.h"
#include "ortak/form.h"
#include "kayit.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <optional>

class BelgeAlani;
class CokluSecici;
class ListeTablosu;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
struct Satir;

class VekaletFormu : public FormDiyalogu
{
    Q_OBJECT
public:
    // `kisi_id` preselects the client of a new power; `dosya_id` preselects a case file in the
    // linked-files box (linked only after "Ekle").
    explicit VekaletFormu(const std::optional<Kayit>& mevcut = std::nullopt, const QString& kisi_id = QString(),
                          const QString& dosya_id = QString(), QWidget* ust = nullptr);

    Kayit veri() override;
    KaydetIslevi kaydet_islevi(const Kayit& veri) override;
    void done(int sonuc_kodu) override;

    // A power of attorney recognised in a document (the paper reader): date, notary, journal
    // number and the special powers the form offers are filled in, the document is attached as
    // uploaded here (removed if the form is cancelled) and the principal is looked up by name.
    void belgeden_doldur(const Kayit& belge, const Kayit& tanima);
    // The principal's look-up in a `kisiler` answer: the only match is chosen, otherwise the
    // note says why not.
    void muvekkil_eslestir(const Kayit& kisiler_cevabi, const QString& ad);

    void durum_sec(const QString& durum);
    // The key of each special-power box, in the table's order.
    QList<QPair<QString, QCheckBox*>> yetki_kutulari;

    KisiKutusu* muvekkil = nullptr;
    QWidget* belge_turu = nullptr;
    TarihKutusu* tarih = nullptr;
    QLineEdit* noter = nullptr;
    QLineEdit* yevmiye_no = nullptr;
    BelgeAlani* belge = nullptr;
    SegmentSecici* durum = nullptr;
    QWidget* sona_erme_alani = nullptr;
    TarihKutusu* sona_erme = nullptr;
    Katlanir* ayrinti = nullptr;
    DosyaSecici* dosya_kutusu = nullptr;
    CokluSecici* dosyalar = nullptr;
    KisiKutusu* kisi_kutusu = nullptr;
    CokluSecici* ad_gecenler = nullptr;
    QLineEdit* sifat = nullptr;
    TarihKutusu* bitis = nullptr;
    QPlainTextEdit* aciklama = nullptr;

private:
    void doldur(const Kayit& v);
    void gorunurlugu_yenile();
    void muvekkili_sec(const QString& kisi_id);
};

// Opens the form for a power recognised in a document; whether it was saved. The paper reader
// calls it through `tebligat::vekaletname_acici()`, which `vekaletname_acicisini_kaydet` sets.
bool vekaletname_formu_ac(QWidget* ust, const Kayit& belge, const Kayit& tanima);
void vekaletname_acicisini_kaydet();

class VekaletListesi : public QWidget
{
    Q_OBJECT
public:
    enum TamSutun { T_TARIH = 0, T_MUVEKKIL, T_NOTER, T_DOSYALAR, T_DURUM, T_BELGE };
    enum KisaSutun { K_TARIH = 0, K_NOTER, K_YETKILER, K_DURUM, K_BELGE };

    explicit VekaletListesi(bool tam = true, QWidget* ust = nullptr);

    // Sets the person and case-file filters and reloads.
    void suz(const QString& kisi_id, const QString& dosya_id);
    // Reloads (nothing without a server).
    void yenile();
    // The form for a new power with the list's person and case file; reloads after a save.
    bool yeni();
    // The answer of a load (public for tests and the screenshot tool).
    void doldur(const Kayit& cevap);
    // The status chip: "" for all.
    void durum_sec(const QString& durum);
    const QString& durum() const { return durum_; }
    bool tam() const { return tam_; }
    // What "Dışa aktar" saves: the visible table, landscape.
    disari_aktar::RaporVerisi rapor() const;

    QLineEdit* arama = nullptr;
    QTimer* arama_zamanlayici = nullptr;   // the search delay (250 ms, single shot)
    QHash<QString, QToolButton*> durum_dugmeleri;
    QPushButton* ekle = nullptr;
    ListeTablosu* tablo = nullptr;
    QLabel* bos = nullptr;

signals:
    void degisti();

private:
    Satir satir(const Kayit& v) const;
    void ac(int satir);
    bool formu_ac(const std::optional<Kayit>& mevcut);
    QWidget* belge_hucresi_yap(int satir);

    bool tam_;
    QString kisi_id_, dosya_id_, durum_;
    QHash<QString, Kayit> kayitlar_;
    quint64 sira_ = 0;
};
