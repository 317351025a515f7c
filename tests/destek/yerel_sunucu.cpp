/*
 * Starts the server program as a child process, reads its address from its output and drives it
 * over HTTP for end-to-end tests. Provider and extra options are only stored, and baslat() turns
 * them into arguments, so they must be set first. The account helpers need a running server: they
 * register with a code read from the server's outbox folder, log in and open the program's
 * session. Failures to start or verify leave their text in hata_, while failed session helpers
 * just return null.
 */
#include "yerel_sunucu.h"

#include "api_client.h"
#include "hesap/giris_penceresi.h"
#include "oturum.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>

YerelSunucu::~YerelSunucu() { durdur(); }

QString YerelSunucu::program()
{
#ifdef AVELORA_SUNUCU_PROGRAMI
    return QStringLiteral(AVELORA_SUNUCU_PROGRAMI);
#else
    return {};
#endif
}

bool YerelSunucu::baslat()
{
    if (program().isEmpty()) {
        hata_ = QStringLiteral("the local development server is not built");
        return false;
    }
    if (!klasor_.isValid()) {
        hata_ = QStringLiteral("no temporary folder");
        return false;
    }
    surec_.setProgram(program());
    QStringList secenekler{"--port", "0", "--veri", klasor_.path()};
    auto ortam = QProcessEnvironment::systemEnvironment();
    // Drops a key inherited from the developer's environment; the server gets one only together
    // with a provider address, and then the test value.
    ortam.remove(QStringLiteral("AVELORA_YZ_ANAHTARI"));
    if (!yz_adresi_.isEmpty()) {
        secenekler << "--yz-adresi" << yz_adresi_ << "--yz-model" << "sahte-model";
        ortam.insert(QStringLiteral("AVELORA_YZ_ANAHTARI"), QStringLiteral("test-anahtari"));
    }
    secenekler << ek_;
    surec_.setProcessEnvironment(ortam);
    surec_.setArguments(secenekler);
    surec_.start();
    if (!surec_.waitForStarted(10000)) {
        hata_ = surec_.errorString();
        return false;
    }
    // The first line names the address; allow for a slow (sanitizer) build.
    QByteArray cikti;
    const QRegularExpression desen(QStringLiteral("(http://127\\.0\\.0\\.1:\\d+)"));
    // At most 150 waits of 100 ms, about 15 seconds. Output is collected across rounds, since the
    // address may come after other text and the whole of it serves as the error message on
    // failure.
    for (int i = 0; i < 150 && adres_.isEmpty(); ++i) {
        surec_.waitForReadyRead(100);
        cikti += surec_.readAllStandardOutput();
        const auto m = desen.match(QString::fromUtf8(cikti));
        if (m.hasMatch())
            adres_ = m.captured(1);
    }
    if (adres_.isEmpty())
        hata_ = QString::fromUtf8(cikti + surec_.readAllStandardError());
    return !adres_.isEmpty();
}

void YerelSunucu::yz_saglayici(const QString& adres) { yz_adresi_ = adres; }

void YerelSunucu::ek_secenekler(const QStringList& secenekler) { ek_ += secenekler; }

// Asks the process to end, then kills it if it is still there after five seconds. A second call,
// or one without a start, returns at once.
void YerelSunucu::durdur()
{
    if (surec_.state() == QProcess::NotRunning)
        return;
    surec_.terminate();
    if (!surec_.waitForFinished(5000)) {
        surec_.kill();
        surec_.waitForFinished(5000);
    }
}

QString YerelSunucu::son_kod(const QString& eposta) const
{
    QFile f(QDir(QDir(klasor_.path()).filePath(QStringLiteral("giden"))).filePath(eposta + QStringLiteral(".txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString kod;
    // Walks through all matches and keeps the last: a file with "Kod: 111111" followed by "Kod:
    // 222222" gives "222222".
    auto it = QRegularExpression(QStringLiteral("Kod: (\\d{6})")).globalMatch(QString::fromUtf8(f.readAll()));
    while (it.hasNext())
        kod = it.next().captured(1);
    return kod;
}

// Registers an account of the given kind with the e-mail code read from the outbox, logs in and
// opens the program's session as the login window does; the login's answer comes back in `giris`.
std::shared_ptr<ApiIstemcisi> YerelSunucu::hesap_oturumu(Kayit basvuru, const QString& eposta, const QString& parola,
                                                         const Kayit& kim, Kayit& giris) const
{
    auto api = std::make_shared<ApiIstemcisi>(adres_);
    try {
        api->kayit_kodu_iste(eposta);
        const QString kod = son_kod(eposta);
        // No code means the mail never reached the outbox, so registering would be pointless.
        if (kod.size() != 6)
            return nullptr;
        basvuru.update(Kayit{{"eposta", eposta.toStdString()}, {"parola", parola.toStdString()}, {"adres", ""},
                             {"telefon", nullptr}, {"buro_adi", nullptr}, {"kosul_onay", true},
                             {"eposta_kodu", kod.toStdString()}});
        // Applied last, so kim overrides the defaults: {"ad": "Ali"} replaces the first name and
        // leaves the surname. Keep "eposta" and "parola" out of it, because the login below uses
        // the parameters.
        basvuru.update(kim);
        api->kayit(basvuru);
        giris = giris_sonucu(*api, eposta, parola);
        oturum().ac(api, kayit::alt(giris, "profil"), kayit::alt(giris, "referans"), kayit::alt(giris, "listeler"),
                    kayit::var(giris, "tercihler") ? giris.at("tercihler") : Kayit());
    } catch (const std::exception&) {
        return nullptr;
    }
    return api;
}

std::shared_ptr<ApiIstemcisi> YerelSunucu::avukat_oturumu(const QString& eposta, const QString& parola,
                                                          const Kayit& kim) const
{
    Kayit giris;
    return hesap_oturumu(Kayit{{"tur", "avukat"}, {"ad", "Deniz"}, {"soyad", "Yılmaz"}, {"baro_kodu", "istanbul"},
                               {"sicil_no", "48213"}},
                         eposta, parola, kim, giris);
}

// Runs the program a second time on the same data folder and waits up to 30 seconds. The exit
// status is checked before the exit code, which means nothing after a crash.
bool YerelSunucu::hesabi_dogrula(const QString& eposta)
{
    QProcess komut;
    komut.setProgram(program());
    komut.setArguments({QStringLiteral("--veri"), klasor_.path(), QStringLiteral("--hesap-dogrula"), eposta});
    komut.start();
    if (!komut.waitForFinished(30000) || komut.exitStatus() != QProcess::NormalExit || komut.exitCode() != 0) {
        hata_ = QString::fromUtf8(komut.readAllStandardOutput() + komut.readAllStandardError());
        // A command that printed nothing, for instance because it could not start, is described by
        // QProcess instead.
        if (hata_.isEmpty())
            hata_ = komut.errorString();
        return false;
    }
    return true;
}

std::shared_ptr<ApiIstemcisi> YerelSunucu::calisan_oturumu(const QString& eposta, const QString& parola,
                                                           const Kayit& kim) const
{
    Kayit giris;
    auto api = hesap_oturumu(Kayit{{"tur", "calisan"}, {"ad", "Ece"}, {"soyad", "Kara"}, {"il_kodu", "34"}}, eposta,
                             parola, kim, giris);
    if (!api)
        return nullptr;
    Oturum& o = oturum();
    // Read from the login's answer, which is filled only when the login went through, hence the
    // null check before it.
    o.alanlar = kayit::liste(giris, "alanlar");
    o.alan_sec(alan_belirle(o.alanlar, QString()));
    return api;
}
