#pragma once
// The API client: one method per server operation, each exactly one request. Methods block while
// the network works, so they run only inside background work (calistir), never on the interface
// thread. One client is shared by up to six workers; the token and workspace are guarded.

#include "hata.h"
#include "kayit.h"

#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// The configured server address: AVELORA_SUNUCU, else the packaged build's default address; every
// trailing "/" removed. Empty means serverless.
QString sunucu_adresi();

class ApiIstemcisi
{
public:
    // Base address; empty takes sunucu_adresi().
    explicit ApiIstemcisi(const QString& adres = QString());
    ~ApiIstemcisi();
    ApiIstemcisi(const ApiIstemcisi&) = delete;
    ApiIstemcisi& operator=(const ApiIstemcisi&) = delete;

    const QString& adres() const { return adres_; }

    // Token of the login (memory only). Written by giris on a worker, forgotten by cikis.
    bool jeton_var() const;
    void cikis();

    // Workspace id sent as "X-Calisma-Alani"; written on the interface thread only.
    void calisma_alani_ayarla(const std::optional<QString>& id);
    std::optional<QString> calisma_alani() const;

    // Called (on the worker thread that made the request) when the server answers
    // calisma_alani_yok, before the error is raised.
    void alan_kayboldu_ayarla(std::function<void()> geri_cagri);

    // The operations are declared in the rest of this class (see api_client.cpp).

private:
    QString adres_;
    mutable std::mutex kilit_;
    std::optional<QString> jeton_;
    std::optional<QString> calisma_alani_;
    std::function<void()> alan_kayboldu_;
};

using ApiIstemcisiPtr = std::shared_ptr<ApiIstemcisi>;
