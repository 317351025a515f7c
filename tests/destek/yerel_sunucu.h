#pragma once
// The local development server as a child process for end-to-end tests: started on a free
// loopback port with an empty data folder, stopped cleanly when the object goes.
//
//   YerelSunucu s;
//   QVERIFY2(s.baslat(), qPrintable(s.hata()));
//   auto api = std::make_shared<ApiIstemcisi>(s.adres());

#include "kayit.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class ApiIstemcisi;

class YerelSunucu
{
public:
    YerelSunucu() = default;
    ~YerelSunucu();
    YerelSunucu(const YerelSunucu&) = delete;
    YerelSunucu& operator=(const YerelSunucu&) = delete;

    // The server program this build made; empty when the build has none.
    static QString program();

    // Before baslat(): the AI provider's address (e.g. a SahteYz's adres()); the server gets
    // --yz-adresi, a model name and a test key in AVELORA_YZ_ANAHTARI.
    void yz_saglayici(const QString& adres);
    // Before baslat(): more command-line options for the server.
    void ek_secenekler(const QStringList& secenekler);

    // Starts the server and waits for its address; false (with hata()) when it did not come up.
    bool baslat();
    void durdur();

    QString adres() const { return adres_; }   // "http://127.0.0.1:<port>"
    QString klasor() const { return klasor_.path(); }
    QString hata() const { return hata_; }

    // The newest six-digit code the server "mailed" to this address (its outbox), or "".
    QString son_kod(const QString& eposta) const;

    // Registers a lawyer (the e-mail code read from the outbox), logs in and opens the program's
    // session as the login window does. `kim` may give other "ad", "soyad" and "sicil_no".
    // Returns the session's client, or nullptr when a step failed.
    std::shared_ptr<ApiIstemcisi> avukat_oturumu(const QString& eposta, const QString& parola,
                                                 const Kayit& kim = Kayit::object()) const;

    // Marks the account verified with the server program's maintainer command on this data
    // folder; false (with hata()) when the command failed.
    bool hesabi_dogrula(const QString& eposta);
    // The same for an office employee (province "34" unless `kim` gives another "il_kodu"); the
    // session also gets the employee's workspaces, the first one chosen.
    std::shared_ptr<ApiIstemcisi> calisan_oturumu(const QString& eposta, const QString& parola,
                                                  const Kayit& kim = Kayit::object()) const;

private:
    std::shared_ptr<ApiIstemcisi> hesap_oturumu(Kayit basvuru, const QString& eposta, const QString& parola,
                                                const Kayit& kim, Kayit& giris) const;

    QTemporaryDir klasor_;
    QProcess surec_;
    QString adres_;
    QString hata_;
    QString yz_adresi_;
    QStringList ek_;
};
