#pragma once
// Sharing with connected users. KisiyePaylas manages what one person receives (whole sections for
// an office employee, single case files for anyone); DosyayiPaylas manages who receives one case
// file. Both stay open after a share and always show the server's state after an action.
// paylasilan_bandi marks a case file someone else shared with the user.

#include "kayit.h"
#include "ortak/form.h"
#include "referans.h"

#include <QHash>
#include <QSet>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QVBoxLayout;
class Secici;

namespace paylasim {

// The first line of both dialogs.
extern const QString ACIKLAMA;
// Section keys and names an office employee can be given, in the dialog's order.
const Secenekler& BOLUMLER();

} // namespace paylasim

// The common frame: explanation, list of existing shares with their "x", " Paylaş" / "Kapat".
class PaylasimPenceresi : public FormDiyalogu
{
    Q_OBJECT
public:
    // Reloads the share list (and whatever the dialog loads with it); the newest answer wins.
    virtual void yenile() = 0;

    void reject() override;

    // The rows of existing shares.
    QVBoxLayout* liste = nullptr;

signals:
    // The list was rebuilt from an answer.
    void yuklendi();

protected:
    PaylasimPenceresi(const QString& baslik, QWidget* ust);

    // Fills `liste` with one row per share, or the empty text.
    void satirlari_kur(const QList<std::pair<Kayit, QString>>& paylasimlar, const QString& bos_metin);
    // Loads `paylasimlar` (of one case file when given) and hands the answer to `uygula`.
    void paylasimlari_yukle(const std::optional<QString>& dosya_id, std::function<void(const Kayit&)> uygula);
    // Removes a share at once and reloads.
    void kaldir(const QString& paylasim_id);
    // A record from veri() that says "nothing to share, just close".
    static Kayit kapat_isareti() { return Kayit{{"kapat", true}}; }

private:
    void _paylas();
    void _paylasiyor(bool evet);

    quint64 yukleme_sirasi_ = 0;
    bool paylasiyor_ = false;
};

class KisiyePaylas : public PaylasimPenceresi
{
    Q_OBJECT
public:
    KisiyePaylas(const Kayit& kisi, QWidget* ust = nullptr);

    void yenile() override;

    const Kayit& kisi() const { return kisi_; }
    bool calisan() const { return calisan_; }

    QHash<QString, QCheckBox*> bolum_kutulari;   // office employees only
    QLabel* durum = nullptr;                      // the sections' status line; none for a lawyer
    DosyaSecici* dosya_secici = nullptr;
    QCheckBox* finans = nullptr;

protected:
    Kayit veri() override;
    KaydetIslevi kaydet_islevi(const Kayit& veri) override;

private:
    void _uygula(const Kayit& cevap);
    void _bolum_degisti(const QString& anahtar, bool acik);
    void _bolum_sonucu(const QString& anahtar, bool acik);

    Kayit kisi_;
    bool calisan_ = false;
    // Section key → the share that opens it, as the server last said or a share just answered.
    QHash<QString, QString> bolum_paylasimlari_;
    // Section toggles still on their way: key → the state the user asked for.
    QHash<QString, bool> bekleyen_;
    // Section shares on their way to the server.
    QSet<QString> olusturuluyor_;
    // Sections unticked while their share was still being made: removed once its id arrives.
    QSet<QString> sonra_kaldirilacak_;
};

class DosyayiPaylas : public PaylasimPenceresi
{
    Q_OBJECT
public:
    DosyayiPaylas(const Kayit& dosya, QWidget* ust = nullptr);

    void yenile() override;

    Secici* kiminle = nullptr;
    QCheckBox* finans = nullptr;

protected:
    Kayit veri() override;
    KaydetIslevi kaydet_islevi(const Kayit& veri) override;

private:
    void _baglantilari_yukle();

    QString dosya_id_;
};

// The band on a case file shared with the user: whose it is and that the owner sees what she does.
QFrame* paylasilan_bandi(const Kayit& dosya);
