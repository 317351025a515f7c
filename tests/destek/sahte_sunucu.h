#pragma once
// A scripted HTTP server on 127.0.0.1 (a free port), running on its own threads, for tests of
// everything that talks to the server. It answers from a route table, logs every request as it
// arrived (raw path and query, headers, body, multipart parts) and can delay or hold answers.
//
//   SahteSunucu s;
//   s.yanit("GET", "/ben", 200, R"({"ad":"Ayşe"})");
//   auto api = std::make_shared<ApiIstemcisi>(s.adres());
//   api->ben();
//   QCOMPARE(s.istekler().at(0).yol, "/ben");

#include "kayit.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// One scripted answer.
struct SahteYanit
{
    int durum = 200;
    QByteArray govde = "{}";
    QByteArray tur = "application/json";
    std::vector<std::pair<QByteArray, QByteArray>> basliklar;  // extra answer headers
    std::chrono::milliseconds gecikme{0};                       // wait before answering
    QString kapi;                                               // hold until birak(kapi)
    int kez = -1;                                               // answers this many times; -1 always

    static SahteYanit json(int durum, const QByteArray& govde)
    {
        SahteYanit y;
        y.durum = durum;
        y.govde = govde;
        return y;
    }
};

struct IstekParcasi
{
    QString ad;
    QString dosya_adi;  // empty for a plain form field
    QString tur;
    QByteArray veri;
};

// One request as the server received it.
struct KayitliIstek
{
    QString yontem;
    QString yol;          // raw, as sent (percent escapes kept)
    QString sorgu;        // raw query without "?", empty when none
    QString cozulmus_yol; // percent escapes decoded
    std::vector<std::pair<QString, QString>> basliklar;
    QByteArray govde;
    std::vector<IstekParcasi> parcalar;

    bool baslik_var(const QString& ad) const;
    QString baslik(const QString& ad) const;
    // The body as an ordered record; throws on a body that is not JSON.
    Kayit json() const;
    const IstekParcasi* parca(const QString& ad) const;
};

class SahteSunucu
{
public:
    using Islev = std::function<SahteYanit(const KayitliIstek&)>;

    SahteSunucu();
    ~SahteSunucu();
    SahteSunucu(const SahteSunucu&) = delete;
    SahteSunucu& operator=(const SahteSunucu&) = delete;

    // "http://127.0.0.1:<port>"
    QString adres() const;
    int port() const;

    // Routes: method and path. A path holding "?" must match path and raw query exactly; a path
    // ending in "*" matches every path that begins with the rest; else the raw or the decoded
    // path must be equal. The route added last wins.
    void yanit(const QString& yontem, const QString& yol, int durum, const QByteArray& govde = "{}",
               const QByteArray& tur = "application/json");
    void yanit(const QString& yontem, const QString& yol, const SahteYanit& yanit);
    void yanit_islevi(const QString& yontem, const QString& yol, Islev islev);
    // Answer when no route matches (at first 200 with "{}").
    void varsayilan(const SahteYanit& yanit);

    // Gates: an answer naming a gate waits until the gate is opened. Gates start closed.
    void birak(const QString& kapi);
    void kapat(const QString& kapi);
    // Waits until n requests wait at the gate; false when the time ran out.
    bool bekleyenleri_bekle(const QString& kapi, int n, std::chrono::milliseconds en_cok = std::chrono::seconds(5));

    // The request log, in order of arrival.
    std::vector<KayitliIstek> istekler() const;
    KayitliIstek son_istek() const;
    // Waits until at least n requests arrived; false when the time ran out.
    bool istek_bekle(int n, std::chrono::milliseconds en_cok = std::chrono::seconds(5)) const;
    void temizle();

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

// A loopback port that nothing listens on: connecting to it is refused. The port stays bound
// (without listening) for the object's life, so no other program takes it meanwhile.
class KapaliPort
{
public:
    KapaliPort();
    ~KapaliPort();
    KapaliPort(const KapaliPort&) = delete;
    KapaliPort& operator=(const KapaliPort&) = delete;
    QString adres() const;

private:
    int soket_ = -1;
    int port_ = 0;
};
