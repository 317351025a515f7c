// Starts the real server on a free loopback port with a fresh data folder and talks to it over
// HTTP, as the client does.
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <string>

using Json = nlohmann::ordered_json;

// QCOMPARE cannot take JSON values (its overloads trip over them).
#define JSON_ESIT(a, b) QVERIFY2((a) == (b), (Json(a).dump() + " != " + Json(b).dump()).c_str())

struct Yanit {
    int durum = 0;
    std::string ham;
    Json govde;
    std::string kod() const
    {
        return govde.is_object() && govde.contains("detail") && govde["detail"].is_object()
                   ? govde["detail"].value("kod", std::string())
                   : std::string();
    }
};

class TestSunucusu {
public:
    explicit TestSunucusu(QStringList ek = {})
    {
        // A server that answers before reading a whole body closes the connection; writing on
        // must fail with an error, not end the test.
        std::signal(SIGPIPE, SIG_IGN);
        surec_.setProgram(QStringLiteral(AVELORA_SUNUCU_YOLU));
        surec_.setArguments(QStringList{"--port", "0", "--veri", klasor_.path(), "--test-saati"} + ek);
        surec_.setProcessChannelMode(QProcess::SeparateChannels);
        surec_.start();
        QByteArray cikti;
        const QRegularExpression desen(QStringLiteral("127\\.0\\.0\\.1:(\\d+)"));
        for (int i = 0; i < 100 && port_ == 0; ++i) {
            surec_.waitForReadyRead(100);
            cikti += surec_.readAllStandardOutput();
            auto m = desen.match(QString::fromUtf8(cikti));
            if (m.hasMatch())
                port_ = m.captured(1).toInt();
        }
        cikti_ = cikti;
    }
    ~TestSunucusu()
    {
        surec_.terminate();
        if (!surec_.waitForFinished(5000))
            surec_.kill();
    }
    int port() const { return port_; }
    QString klasor() const { return klasor_.path(); }
    QByteArray ilk_cikti() const { return cikti_; }

    // Moves the server's clock forward (or back) by this many seconds from now on.
    void saat_kaydir(qint64 saniye)
    {
        QFile f(QDir(klasor_.path()).filePath("saat_kaymasi"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::number(saniye));
    }
    // The newest code written to the outbox for an address.
    std::string son_kod(const std::string& eposta) const
    {
        QFile f(QDir(QDir(klasor_.path()).filePath("giden")).filePath(QString::fromStdString(eposta) + ".txt"));
        if (!f.open(QIODevice::ReadOnly))
            return "";
        auto m = QRegularExpression(QStringLiteral("Kod: (\\d{6})")).match(QString::fromUtf8(f.readAll()));
        return m.hasMatch() ? m.captured(1).toStdString() : "";
    }
    QProcess& surec() { return surec_; }

private:
    QTemporaryDir klasor_;
    QProcess surec_;
    int port_ = 0;
    QByteArray cikti_;
};

class Istemci {
public:
    explicit Istemci(int port) : c_("127.0.0.1", port) { c_.set_read_timeout(20, 0); }
    // For the slow operations (an OCR reading may take a minute).
    void zaman_asimi(int saniye) { c_.set_read_timeout(saniye, 0); }
    std::string jeton;
    std::string alan;

    Yanit iste(const std::string& yontem, const std::string& yol, const Json& govde = nullptr)
    {
        return cevir(ham_iste(yontem, yol, govde.is_null() ? std::string() : govde.dump()));
    }
    httplib::Result ham_iste(const std::string& yontem, const std::string& yol, const std::string& govde)
    {
        httplib::Headers h = basliklar();
        if (yontem == "GET")
            return c_.Get(yol.c_str(), h);
        if (yontem == "DELETE")
            return c_.Delete(yol.c_str(), h);
        if (yontem == "POST")
            return c_.Post(yol.c_str(), h, govde, "application/json");
        if (yontem == "PUT")
            return c_.Put(yol.c_str(), h, govde, "application/json");
        return c_.Patch(yol.c_str(), h, govde, "application/json");
    }
    Yanit cok_parcali(const std::string& yontem, const std::string& yol, const httplib::MultipartFormDataItems& parcalar)
    {
        httplib::Headers h = basliklar();
        return cevir(yontem == "PUT" ? c_.Put(yol.c_str(), h, parcalar) : c_.Post(yol.c_str(), h, parcalar));
    }

private:
    httplib::Headers basliklar() const
    {
        httplib::Headers h;
        if (!jeton.empty())
            h.emplace("Authorization", "Bearer " + jeton);
        if (!alan.empty())
            h.emplace("X-Calisma-Alani", alan);
        return h;
    }
    static Yanit cevir(const httplib::Result& r)
    {
        Yanit y;
        if (!r)
            return y;
        y.durum = r->status;
        y.ham = r->body;
        try {
            y.govde = Json::parse(r->body);
        } catch (const Json::exception&) {
            y.govde = nullptr;
        }
        return y;
    }
    httplib::Client c_;
};

// Opens an account through the real registration (code from the outbox) and logs it in.
inline Json hesap_ac(TestSunucusu& s, Istemci& c, const std::string& tur, const std::string& eposta,
                     const std::string& sicil = "", const std::string& parola = "Gizli-Parola-123")
{
    Json kayit = {{"tur", tur},       {"ad", "Test"},          {"soyad", "Kişi"},  {"eposta", eposta},
                  {"parola", parola}, {"adres", ""},           {"telefon", nullptr}, {"buro_adi", nullptr},
                  {"kosul_onay", true}};
    if (tur == "avukat") {
        kayit["baro_kodu"] = "ankara";
        kayit["sicil_no"] = sicil;
    } else {
        kayit["il_kodu"] = "06";
    }
    Yanit k = c.iste("POST", "/kayit/eposta-kodu", {{"eposta", eposta}});
    if (k.durum != 200)
        return {{"hata", k.kod()}};
    kayit["eposta_kodu"] = s.son_kod(eposta);
    Yanit r = c.iste("POST", "/kayit", kayit);
    if (r.durum != 200)
        return {{"hata", r.kod()}};
    Yanit g = c.iste("POST", "/giris", {{"eposta", eposta}, {"parola", parola}});
    if (g.durum != 200)
        return {{"hata", g.kod()}};
    c.jeton = g.govde["jeton"];
    Json ben = c.iste("GET", "/ben").govde;
    return ben;
}

// An A4 page at 300 dpi with the lines as text (poppler reads them back), for the paper and
// document readers.
inline QByteArray metin_pdf(const QStringList& satirlar)
{
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter yazici(&tampon);
    yazici.setPageSize(QPageSize(QPageSize::A4));
    yazici.setResolution(300);
    QPainter p(&yazici);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(42);
    p.setFont(f);
    int y = 120;
    for (const QString& s : satirlar)
        p.drawText(QPoint(0, y += 70), s);
    p.end();
    return veri;
}
