#pragma once
// Documents in forms and lists: BelgeAlani (one attached document per record form: choose or
// drop, upload in the background, view, replace, remove, and the clean-up when the form closes),
// the viewer BelgeGoruntuleyici, and the paperclip cell of list rows.

#include "kayit.h"

#include <QByteArray>
#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPushButton;
class QVBoxLayout;

namespace belge_alani {
// Accepted files: ".pdf", ".jpg", ".jpeg", ".png", ".docx", ".udf" (lower-cased path).
const QStringList& UZANTILAR();
// "Belge (*.pdf *.jpg *.jpeg *.png *.docx *.udf)"
const QString& SUZGEC();
bool kabul_edilir(const QString& yol);
} // namespace belge_alani

// "1 KB" … "1024 KB", then "1,0 MB" with one decimal and a decimal comma.
QString boyut_metni(qint64 bayt);

class BelgeAlani : public QFrame
{
    Q_OBJECT
public:
    explicit BelgeAlani(const QString& ipucu = QStringLiteral("PDF ya da fotoğrafı buraya bırak"),
                        QWidget* ust = nullptr);
    ~BelgeAlani() override;

    // The record's document when the form opens (none for a new record).
    void ayarla(const std::optional<QString>& belge_id);
    // A document uploaded outside the area, treated as if uploaded here.
    void yuklendi_say(const Kayit& belge);
    // What the form saves as belge_id.
    std::optional<QString> belge_id() const { return guncel_; }
    // Clean-up when the form's dialog finishes; `kaydedildi` when it was accepted.
    void bitir(bool kaydedildi);
    void yukle(const QString& yol);
    void goruntule();

    // For tests and forms: the page shown (0 empty, 1 loading, 2 attached) and the error line.
    int sayfa() const { return sayfa_; }
    QString hata_metni() const;
    QString aciklama_metni() const;   // "PDF · 2 KB" on the attached page
    QStringList yuklenenler() const { return yuklenenler_; }

signals:
    void degisti();

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void sayfa_goster(int sayfa);
    void ekli_goster(const Kayit& belge);
    void hata_goster(const QString& metin);
    void uzerinde_ayarla(bool evet);
    void dosya_sec();
    void kaldir();

    // Shared with uploads still running: set when the form is finished or the area is gone, so
    // a late upload deletes its document instead of leaving it behind.
    std::shared_ptr<bool> kapandi_ = std::make_shared<bool>(false);
    std::optional<QString> kayitli_;
    std::optional<QString> guncel_;
    QStringList yuklenenler_;
    Kayit bilgi_ = Kayit::object();
    int sayfa_ = 0;

    QWidget* sayfalar_[3] = {nullptr, nullptr, nullptr};
    QLabel* simge_ = nullptr;
    QLabel* ad_ = nullptr;
    QLabel* aciklama_ = nullptr;
    QLabel* hata_ = nullptr;
};

// The file of the document the candidate drag carries: the first local file that is accepted.
std::optional<QString> surukleme_adayi(const QList<QUrl>& adresler);

class BelgeGoruntuleyici : public QDialog
{
    Q_OBJECT
public:
    BelgeGoruntuleyici(const QString& belge_id, const std::optional<QString>& ad = std::nullopt,
                       QWidget* ust = nullptr);
    ~BelgeGoruntuleyici() override;

    // The content arrived (used by the viewer itself; public for tests).
    void icerik_goster(const QByteArray& veri);
    // " Bilgisayara kaydet" and " Uygulamada aç"; both do nothing before the content arrived.
    // Return the path written, or an empty text.
    QString kaydet();
    QString disarida_ac();

    QString baslik_metni() const;
    bool ocr_notu_gorunur() const;
    QString govde_metni() const;       // the message shown instead of a preview, if any
    QPdfDocument* pdf() const { return pdf_; }

private:
    void govde_koy(QWidget* w);
    void mesaj_goster(const QString& metin);

    QString belge_id_;
    QString ad_;
    std::optional<QByteArray> icerik_;
    QBuffer* tampon_ = nullptr;
    QPdfDocument* pdf_ = nullptr;
    QLabel* baslik_ = nullptr;
    QLabel* ocr_ = nullptr;
    QLabel* mesaj_ = nullptr;
    QVBoxLayout* govde_ = nullptr;
    QWidget* govde_icerigi_ = nullptr;
};

// Opens the viewer over `ust` and runs it modally.
void belge_goster(QWidget* ust, const QString& belge_id, const std::optional<QString>& ad = std::nullopt);

// The paperclip cell at the end of a list row; empty without an id.
QWidget* belge_hucresi(QWidget* ust, const std::optional<QString>& belge_id);

namespace belge_alani {
// " Düzenlenebilir aç" hands the document to the writing desk through this function (registered
// by the writing desk); while none is registered the button is disabled.
using DuzenlenebilirAc = std::function<void(QWidget* ust, const QString& belge_id)>;
void duzenlenebilir_ac_ayarla(DuzenlenebilirAc islev);

// Copies opened in other programs live in folders "avelora-belge-…" of the temporary folder.
// Those of this run are removed when the program ends; call this at start-up to remove what an
// earlier run could not (a file still open elsewhere, a crash). Only folders older than
// `en_az_saat` hours are touched, so another running copy of the program keeps its own.
int eski_gecici_kopyalari_temizle(int en_az_saat = 12);
// Removes this run's copies now (also done when the program ends).
void gecici_kopyalari_temizle();
} // namespace belge_alani
