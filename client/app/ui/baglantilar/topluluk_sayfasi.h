#pragma once
// The community page: a closed network of verified lawyers. Non-members see what it is and the
// join card; members get four tabs (substitution postings, colleagues, my postings and
// applications, my profile) and " İlan ver". The server holds every rule; this page only shows
// its answers and sends the user's choices, each call in the background.

#include "kayit.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class SegmentSecici;

namespace topluluk {

// "Av. {ad} {soyad}", trimmed.
QString ad(const Kayit& kisi);
// The day as dd.mm.yyyy and its weekday name, then HH:MM when the time is known. A timed task
// is shown in local time; a day-only task keeps the day it was posted for.
QString is_zamani(const QString& iso, bool saat_var);
// `yer`, `ilce` and `il` joined by " · ", empty parts left out.
QString yer_satiri(const Kayit& ilan);
// The person's photo (base64 in `foto`) in a circle, else the initials avatar.
QLabel* avatar(const Kayit& kisi, int piksel);

inline constexpr int TANITIM_SINIRI = 400;

// The note dialog of an application, built but not run (its text box is "basvuru_notu").
QDialog* not_diyalogu_kur(QWidget* ust, const QString& etiket_metni);
// Asks for the application note; nullopt when the user cancels. Tests replace the hook.
using NotSorusu = std::function<std::optional<QString>(QWidget* ust, const QString& etiket_metni)>;
NotSorusu& not_sorusu();
std::optional<QString> not_sor(QWidget* ust, const QString& etiket_metni);

} // namespace topluluk

// The community profile form: practice areas (at most five), province, short introduction.
class ToplulukProfilFormu : public QWidget
{
    Q_OBJECT
public:
    // `profil` is the stored community profile or null; the province falls back to the user's own.
    explicit ToplulukProfilFormu(const Kayit& profil, QWidget* ust = nullptr);

    // {alanlar, il_kodu, hakkinda} as the server takes it.
    Kayit veri() const;
    // The introduction's length in characters as a reader counts them.
    int tanitim_uzunlugu() const;
    // A Turkish sentence when the form cannot be sent as it is.
    std::optional<QString> sorun() const;

    QList<QCheckBox*> alan_kutulari;   // data: the area code in the "kod" property
    QWidget* il = nullptr;
    QPlainTextEdit* hakkinda = nullptr;
    QLabel* sayac = nullptr;

private:
    void alan_siniri();
    void sayaci_yaz();
};

class ToplulukSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit ToplulukSayfasi(QWidget* ust = nullptr);

    // Loads the community status and redraws the page, reopening the chosen tab.
    void yenile();
    // Shows a tab ("ilanlar", "uyeler", "benim", "profil") and loads its data.
    void sekme_sec(const QString& anahtar);
    QString sekme() const { return sekme_; }
    const Kayit& durum() const { return durum_; }
    // Opens the posting form (window-modal, not blocking); nullptr without membership.
    QDialog* ilan_formu_ac();

    QLabel* giris = nullptr;
    QPointer<QWidget> katil_karti;             // the join card while it shows
    QPointer<ToplulukProfilFormu> profil_formu; // in the join card or the "Profilim" tab
    QPointer<QPushButton> katil_dugmesi;
    QPointer<SegmentSecici> sekmeler;
    QPointer<QPushButton> ilan_ver_dugmesi;
    QPointer<QWidget> sekme_icerigi;          // the chosen tab's content
    QPointer<QLabel> yukleniyor_etiketi;       // "Yükleniyor…" or the failure line
    QPointer<QPushButton> tekrar_dugmesi;
    // The colleagues tab's search row.
    QPointer<QLineEdit> ara;
    QPointer<QWidget> il_suzgeci;
    QPointer<QWidget> alan_suzgeci;
    QPointer<QWidget> uye_listesi;

signals:
    // After a connection request or a choice of applicant.
    void degisti();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void _ciz();
    void _katil_karti();
    void _uye_gorunumu();
    void _sekme_yukle();
    void _yukleniyor(QVBoxLayout* yer);
    void _yukleme_basarisiz(const QString& metin);
    void _uyeleri_ara();

    void _ilanlari_goster(const Kayit& cevap);
    void _uyeleri_goster(const Kayit& cevap);
    void _benimkileri_goster(const Kayit& cevap);
    void _profil_sekmesi();

    QWidget* _ilan_karti(const Kayit& ilan);
    QWidget* _uye_karti(const Kayit& uye);
    QWidget* _verdigim_kart(const Kayit& ilan);
    QWidget* _basvuru_karti(const Kayit& ilan, const Kayit& basvuru);
    QWidget* _basvurum_karti(const Kayit& basvuru);

    void _profili_kaydet(QPushButton* dugme);
    void _ayril(QPushButton* dugme);
    void _basvur(const Kayit& ilan, QPushButton* dugme);
    void _baglanti_istegi(const QString& uye_id, QPushButton* dugme);
    void _ilani_kapat(const QString& ilan_id, QPushButton* dugme);
    void _sec(const QString& ilan_id, const Kayit& basvuru, QPushButton* dugme);
    void _geri_cek(const QString& basvuru_id, QPushButton* dugme);
    // Runs a user action in the background; on success `sonra`, on failure the warning box.
    void _eylem(QPushButton* dugme, std::function<Kayit(class ApiIstemcisi&)> is, std::function<void()> sonra);

    QVBoxLayout* govde_ = nullptr;   // everything under the introduction
    QVBoxLayout* sekme_duzeni_ = nullptr;
    Kayit durum_;                    // the last community status; null before the first answer
    QString sekme_ = QStringLiteral("ilanlar");
    quint64 durum_sirasi_ = 0;       // newest status load
    quint64 sekme_sirasi_ = 0;       // newest tab load
};
