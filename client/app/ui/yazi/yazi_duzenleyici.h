#pragma once
// The writing editor: one writing or template in its own top-level window. A white A4-wide page on
// the surface backdrop, a header with title, kind, case file and template switch, a formatting
// toolbar, saving with versions on the server, export to PDF, Word and UDF. Several editors may be
// open side by side; yazi_ac (yazi/yazi_ac.h) opens them and keeps the list of open ones.

#include "hata.h"
#include "kayit.h"
#include "referans.h"

#include <QTextEdit>
#include <QTextListFormat>
#include <QWidget>
#include <functional>
#include <optional>

class DosyaSecici;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTextCharFormat;
class QToolBar;
class QToolButton;
class QAction;
namespace yz {
class YzBandi;
}

inline const QString VARSAYILAN_YAZI_TIPI = QStringLiteral("Times New Roman");
inline constexpr int VARSAYILAN_PUNTO = 12;
inline constexpr int SAYFA_GENISLIGI = 794;   // A4 at 96 dpi
inline constexpr int SAYFA_KENARI = 76;       // about 2 cm
inline constexpr int SAYFA_ASGARI_YUKSEKLIK = 1000;

// Fonts offered, in order.
const QStringList& YAZI_TIPLERI();
// The offered fonts the system has installed, in order; "Times New Roman" always.
QStringList yazi_tipleri();
// The file name proposed for an export: the trimmed title (or "yazi") without the characters file
// systems refuse, plus the extension ("pdf", "docx", "udf").
QString disa_aktarma_adi(const QString& baslik, const QString& uzanti);

// The page: a fixed-width rich-text editor with the document margin of a printed page. Pastes
// HTML with its formatting; a picture alone is refused.
class YaziSayfasi : public QTextEdit
{
    Q_OBJECT
public:
    explicit YaziSayfasi(QWidget* ust = nullptr);
    // True when the page holds no text but white space.
    bool bos_mu() const;

protected:
    bool canInsertFromMimeData(const QMimeData* kaynak) const override;
    void insertFromMimeData(const QMimeData* kaynak) override;
};

// Questions with buttons of their own. Empty hooks show the real boxes; tests fill them.
namespace yazi_sorulari {
enum class KapanisCevabi { kaydet, kaydetme, vazgec };
// "Kaydedilmemiş değişiklikler var. Kaydedilsin mi?" with Save, "Kaydetme", "Vazgeç".
using KapanisSorusu = std::function<KapanisCevabi(QWidget* ust)>;
KapanisSorusu& kapanis();
KapanisCevabi kapanis_sor(QWidget* ust);
// The index of the chosen button among `dugmeler`; -1 when the box was closed.
using SecimSorusu =
    std::function<int(QWidget* ust, const QString& baslik, const QString& metin, const QStringList& dugmeler)>;
SecimSorusu& secim();
int secim_sor(QWidget* ust, const QString& baslik, const QString& metin, const QStringList& dugmeler);
} // namespace yazi_sorulari

class YaziDuzenleyici : public QWidget
{
    Q_OBJECT
public:
    // Outcome of the close question (also asked at logout and when the program ends).
    enum class Kapanis { kapandi, kaydediliyor, vazgecildi };

    // Kinds of writing, key → shown name, in the order offered.
    static const Secenekler& TURLER();

    explicit YaziDuzenleyici(const QString& yazi_id = {}, const QString& dosya_id = {},
                             QWidget* ust = nullptr, const QString& baslangic_govde = {},
                             bool sablon = false);
    ~YaziDuzenleyici() override;

    // Saves in the background; with `kapat` the window closes after a successful save.
    void kaydet(bool kapat);
    // The AI drafting dialog for this editor's case file; the draft it brings is placed on the page.
    void taslak_ac();
    // A drafting result (the answer with `dosya_id`): the case file it names becomes the editor's
    // (fetched first), then the draft is placed.
    void taslagi_al(const Kayit& sonuc);
    // Citations of the last AI draft (for the band's " Kanun maddeleri").
    const Kayit& son_atiflar() const { return son_atiflar_; }
    // Asks about unsaved changes as closing the window would and acts on the answer. "kaydediliyor":
    // a save with closing runs; the window closes when it succeeds (kayit_basarisiz otherwise).
    Kapanis kapatmayi_dene();

    // State, for the screens that follow an editor and for tests.
    std::optional<QString> yazi_id() const { return yazi_id_; }
    std::optional<qint64> surum() const { return surum_; }
    bool degisti() const { return degisti_; }
    bool kaydediliyor() const { return kaydediliyor_; }
    const std::optional<Kayit>& dosya() const { return dosya_; }
    bool eslesme_soruldu() const { return eslesme_soruldu_; }

    // Formatting operations of the toolbar, on the page's cursor.
    void karakter_bicimi_uygula(const QTextCharFormat& bicim);
    void hizala(Qt::Alignment hiza);
    void liste_degistir(QTextListFormat::Style stil);
    void girinti_degistir(int fark);
    void tablo_ekle();
    void satir_araligi_uygula(int yuzde);
    // "pdf", "docx" or "udf".
    void disa_aktar(const QString& tur);
    // The case file's letterhead at the cursor.
    void antet_ekle();

    QLineEdit* baslik = nullptr;
    QComboBox* tur = nullptr;
    DosyaSecici* dosya_secici = nullptr;
    QCheckBox* sablon_kutusu = nullptr;
    QLabel* durum = nullptr;
    QPushButton* sil_dugmesi = nullptr;
    QPushButton* kaydet_dugmesi = nullptr;
    YaziSayfasi* sayfa = nullptr;

    QToolBar* arac_cubugu = nullptr;
    QComboBox* yazi_tipi = nullptr;
    QSpinBox* punto = nullptr;
    QToolButton* kalin = nullptr;
    QToolButton* italik = nullptr;
    QToolButton* alti_cizili = nullptr;
    QToolButton* sola = nullptr;
    QToolButton* ortala = nullptr;
    QToolButton* saga = nullptr;
    QToolButton* iki_yana = nullptr;
    QToolButton* numarali = nullptr;
    QToolButton* madde = nullptr;
    QToolButton* girinti_artir = nullptr;
    QToolButton* girinti_azalt = nullptr;
    QToolButton* tablo = nullptr;
    QComboBox* satir_araligi = nullptr;
    QToolButton* geri_al = nullptr;
    QToolButton* yinele = nullptr;
    QToolButton* yapay_zeka = nullptr;
    QToolButton* antet_dugmesi = nullptr;
    QToolButton* sablon_dugmesi = nullptr;
    QToolButton* surum_dugmesi = nullptr;
    QToolButton* disa_aktar_dugmesi = nullptr;
    QMenu* yapay_zeka_menusu = nullptr;
    QMenu* sablon_menusu = nullptr;
    QMenu* surum_menusu = nullptr;
    QMenu* disa_aktar_menusu = nullptr;
    QAction* taslak_eylemi = nullptr;
    QAction* yeniden_yaz_eylemi = nullptr;
    QAction* madde_eylemi = nullptr;
    QAction* duzelt_eylemi = nullptr;
    QAction* uslup_eylemi = nullptr;
    yz::YzBandi* yapay_zeka_bandi = nullptr;

signals:
    // After every successful save and after deletion.
    void kaydedildi();
    // A save with closing failed (the window stays open).
    void kayit_basarisiz();
    // The window accepted closing (it is deleted afterwards).
    void kapaniyor();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void ust_bandi_kur(QWidget* bant);
    void arac_bandi_kur(QWidget* bant);
    QToolButton* arac_dugmesi(const QString& simge, const QString& ipucu, const QKeySequence& kisayol = {},
                              bool secilebilir = false);
    void bicimi_goster(const QTextCharFormat& bicim);
    void hizayi_goster();
    void durumu_yenile();
    void degisti_yap();
    void degisiklikleri_izle();

    // Life on the server.
    void yeni_baslat(const QString& dosya_id, const QString& baslangic_govde, bool sablon);
    void yukle(const QString& id);
    void yuklendi(const Kayit& yazi);
    void dosyayi_getir(const QString& dosya_id, std::function<void(const Kayit&)> geldi);
    void dosya_secildi();
    void sablon_degisti(bool acik);
    void sablondan_yaziya(const QString& dosya_id);
    void sablonu_doldur(bool sor);
    void sablon_menusunu_doldur();
    void sablon_uygula(const QString& id);
    void surum_menusunu_kur(const Kayit& yazi);
    void surum_ac(qint64 no);
    void eslesme_sorusu(const QList<Kayit>& adaylar, bool kapat, bool ilk);
    void gonder(const std::optional<QString>& dosya_id, bool kapat, bool ilk);
    void kaydedildi_isle(const Kayit& cevap, bool kapat, bool ilk, quint64 sayac);
    void dosyayi_sessiz_sec(const QString& id);
    void sil();
    Kayit veri(const std::optional<QString>& dosya_id) const;
    std::optional<QString> secili_dosya_id() const;
    QString dosya_etiketi() const;
    void hata_goster(const Hata& h);
    void sayfaya_koy(const QString& html);
    // Places a draft; `antetli`: with the loaded case file's letterhead when the draft has one.
    void taslagi_yerlestir(const Kayit& sonuc, bool antetli);

    std::optional<QString> yazi_id_;
    std::optional<qint64> surum_;
    std::optional<Kayit> dosya_;
    std::optional<QString> sablon_kaynagi_;
    std::optional<QString> doldurulmus_;
    QString sablon_adi_;
    bool degisti_ = false;
    quint64 degisiklik_sayaci_ = 0;  // counts edits, so a save knows whether edits came meanwhile
    bool kapanis_kaydi_ = false;     // the close question's answer was "save"
    bool eslesme_soruldu_ = false;
    bool kaydediliyor_ = false;
    // A save asked for while one runs: done after it returns (true: with closing).
    std::optional<bool> bekleyen_kayit_;
    bool sessiz_ = false;           // programmatic changes do not mark the writing changed
    bool kapanabilir_ = false;      // closing without a question (after delete or save-and-close)
    QString son_dosya_secimi_;      // the selector's choice before the user's change
    Kayit son_atiflar_ = Kayit::array();
};
