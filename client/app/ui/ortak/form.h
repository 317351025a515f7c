#pragma once
// Form windows and the field kit. Every record is added and edited in a FormDiyalogu: a title, a
// scrolling body of labelled fields and a bottom bar with the error line, "Vazgeç" and "Kaydet".
// The base class owns the save and delete flow, run in the background with Turkish errors.

#include "api_client.h"
#include "kayit.h"
#include "referans.h"
#include "ortak/secici.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QTimeEdit>
#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QPlainTextEdit;
class QTextEdit;
class QToolButton;
class QVBoxLayout;

inline constexpr int NOT_SATIRI = 8;
// The empty date of a date box that may be empty.
inline const QDate _BOS_TARIH{2000, 1, 1};


// The delete setting of a form kind: the client's delete operation and the record kind's name.
struct Silme
{
    QString islem;   // "sure_sil", …
    QString ad;      // "Süre", …
    std::function<Kayit(ApiIstemcisi&, const QString& id)> cagri;
};
// The standard settings: takvim_sil, sure_sil, evrak_sil, hareket_sil, sozlesme_sil, not_sil,
// vekalet_sil; nullopt for any other name.
std::optional<Silme> silme_ayari(const QString& islem);

class FormDiyalogu : public QDialog
{
    Q_OBJECT
public:
    explicit FormDiyalogu(const QString& baslik, int genislik = 560, QWidget* ust = nullptr);

    // The save call, built on the interface thread from values only and run on a worker with
    // the session's client. It must not capture the form.
    using KaydetIslevi = std::function<Kayit(ApiIstemcisi& api)>;

    QVBoxLayout* govde = nullptr;
    std::optional<Kayit> mevcut;       // the record being edited; none for a new one
    std::optional<Silme> SILME;        // none: records of this kind are not deleted here
    std::optional<Kayit> sonuc;        // the save result, or {silindi: true, id} after a deletion

    QPushButton* sil_dugmesi = nullptr;
    QLabel* hata = nullptr;
    QPushButton* vazgec = nullptr;
    QPushButton* kaydet = nullptr;

    // Sizes the window to its content: at least 380 px, at most the screen's available height
    // less 60 px.
    void boyutla();
    void hata_goster(const QString& yazi);
    // True while a save or delete call is running.
    bool calisiyor() const { return calisiyor_; }
    // Cancelling waits while a save or delete runs.
    void reject() override;

protected:
    // The record to send; throws DogrulamaHatasi with a complete Turkish sentence.
    virtual Kayit veri() = 0;
    virtual KaydetIslevi kaydet_islevi(const Kayit& veri) = 0;

    void showEvent(QShowEvent* e) override;

private:
    // Puts "Sil", "Vazgeç", "Kaydet" last in the Tab order, after every field.
    void alt_cubugu_sona_al();
    void _kaydet();
    void _sil();
    void _basarisiz(const QString& metin);
    void _calisma_durumu(bool calisiyor);

    QWidget* govde_kabi_ = nullptr;
    QWidget* alt_cubuk_ = nullptr;
    bool calisiyor_ = false;
};

// ---------------------------------------------------------------------------------------------
// Field kit

// A labelled field: title (caption-strong) on top, the input, an optional explanatory line.
QWidget* alan(const QString& baslik, QWidget* bilesen, const QString& aciklama = QString());
// Fields side by side; column widths follow `oranlar` (all 1 when empty).
QWidget* yan_yana(const QList<QWidget*>& alanlar, const QList<int>& oranlar = {});

// "Daha fazla ayrıntı": a header button that shows or hides the secondary fields.
class Katlanir : public QWidget
{
    Q_OBJECT
public:
    explicit Katlanir(const QString& baslik = QString(), QWidget* ust = nullptr);
    void ac(bool acik);
    bool acik() const;
    QToolButton* dugme = nullptr;
    QWidget* icerik = nullptr;
    QVBoxLayout* alanlar = nullptr;
};

// Mutually exclusive options; `degisti` only for the user's clicks. With `sarilir` the options
// go on in further rows when the width runs out (long names from reference data).
class SegmentSecici : public QWidget
{
    Q_OBJECT
public:
    explicit SegmentSecici(const Secenekler& secenekler, QWidget* ust = nullptr, bool sarilir = false);
    void sec(const QString& anahtar);
    QString secili() const;
    QToolButton* dugme(const QString& anahtar) const;

signals:
    void degisti(const QString& anahtar);

private:
    QList<std::pair<QString, QToolButton*>> dugmeler_;
};

// A choice box over key → name: a searchable Secici when a category is given or the table is
// longer than ARAMA_ESIGI, otherwise a plain QComboBox. The first item is `bos_metin` with no
// data when given.
QWidget* secim_kutusu(const Secenekler& secenekler, const std::optional<QString>& bos_metin = std::nullopt,
                      const std::optional<QString>& kategori = std::nullopt);
// A choice box over the user's own list of the category (values are both name and key).
QWidget* liste_kutusu(const QString& kategori, const std::optional<QString>& bos_metin = std::nullopt);
// Selects the item whose data is `anahtar`; a Secici also takes a missing key as a new item.
void kutuyu_sec(QWidget* kutu, const QString& anahtar);
// The current item's data of either kind of box (invalid for "nothing chosen").
QVariant kutu_degeri(QWidget* kutu);

// The calendar pop-up: Turkish, weeks from Monday, its own style sheet.
QCalendarWidget* _takvim(QWidget* ust = nullptr);

class TarihKutusu : public QDateEdit
{
    Q_OBJECT
public:
    explicit TarihKutusu(bool bos_olabilir = false, QWidget* ust = nullptr);
    std::optional<QDate> deger() const;
    void ayarla(const std::optional<QDate>& t);
    std::optional<QString> iso() const;
    bool bos_olabilir() const { return bos_olabilir_; }
    // Opens the calendar as a click would.
    void takvimi_ac();
    QLineEdit* metin_alani() const { return lineEdit(); }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    bool bos_olabilir_;
};

class SaatKutusu : public QTimeEdit
{
    Q_OBJECT
public:
    explicit SaatKutusu(QWidget* ust = nullptr);
    QTime deger() const { return time(); }
    void ayarla(const QTime& t) { setTime(t); }
};

// One case file, loaded from the server in the background.
class DosyaSecici : public Secici
{
    Q_OBJECT
public:
    static inline const QString YENI = QStringLiteral("__yeni_dosya__");

    explicit DosyaSecici(const std::optional<QString>& secili = std::nullopt,
                         const QString& bos_metin = QStringLiteral("Dosyasız"),
                         const std::optional<QString>& secili_etiket = std::nullopt, QWidget* ust = nullptr);
    // The selector of a record form: the edited record's case file (none when it has none), or
    // the suggested one for a new record, with the record's label until the list arrives.
    static DosyaSecici* kayit_icin(const std::optional<Kayit>& mevcut, const std::optional<QString>& dosya_id);
    // Chooses a case file (empty: "Dosyasız"); before the list arrives the choice waits for it.
    void sec(const QString& dosya_id);
    // A case file id, the YENI marker, or none. Until the list has arrived (or when it failed),
    // the pending choice, so that saving early never unlinks the record.
    std::optional<QString> secili() const;
    std::optional<Kayit> secili_dosya() const;
    void yeni_dosya_secenegi(const QString& etiket);
    // Fills the box from a `dosyalar` answer (called when the answer arrives).
    void yukle(const Kayit& cevap);
    // The load failed: the pending choice stays, shown under its known label.
    void yukleme_basarisiz();
    bool yuklendi_mi() const { return yuklendi_; }

signals:
    void yuklendi();

private:
    std::optional<QString> bekleyen_;
    std::optional<QString> secili_etiket_;
    QHash<QString, Kayit> dosyalar_;
    bool yuklendi_ = false;
};

// One person from the directory, loaded in the background.
class KisiKutusu : public Secici
{
    Q_OBJECT
public:
    explicit KisiKutusu(const QString& bos_metin = QStringLiteral("Seçilmedi"),
                        const std::optional<QString>& secili = std::nullopt, QWidget* ust = nullptr);
    // A person id or none; the pending choice until the directory has arrived.
    std::optional<QString> secili() const;
    // Chooses a person; before the directory arrives the choice waits for it.
    void sec(const QString& kisi_id);
    void yukle(const Kayit& cevap);
    void yukleme_basarisiz();

private:
    std::optional<QString> bekleyen_;
    bool yuklendi_ = false;
};

// Fixes the height of a multi-line box so that `satir` lines of its font fit.
void satir_yuksekligi(QPlainTextEdit* kutu, int satir = NOT_SATIRI);
void satir_yuksekligi(QTextEdit* kutu, int satir = NOT_SATIRI);
