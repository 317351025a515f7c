#include "api_client.h"

struct ApiIstemcisi::Ic {};

QString sunucu_adresi()
{
    QString a = qEnvironmentVariable("AVELORA_SUNUCU").trimmed();
#if AVELORA_PAKETLI
    if (a.isEmpty())
        a = QStringLiteral(AVELORA_VARSAYILAN_SUNUCU);
#endif
    while (a.endsWith(u'/'))
        a.chop(1);
    return a;
}

ApiIstemcisi::ApiIstemcisi(const QString& adres) : adres_(adres.isEmpty() ? sunucu_adresi() : adres)
{
    while (adres_.endsWith(u'/'))
        adres_.chop(1);
}

ApiIstemcisi::~ApiIstemcisi() = default;

void ApiIstemcisi::zaman_asimi_ayarla(std::chrono::milliseconds sure)
{
    std::lock_guard l(kilit_);
    varsayilan_sure_ = sure;
}

bool ApiIstemcisi::jeton_var() const
{
    std::lock_guard l(kilit_);
    return jeton_.has_value();
}

void ApiIstemcisi::cikis()
{
    std::lock_guard l(kilit_);
    jeton_.reset();
}

void ApiIstemcisi::calisma_alani_ayarla(const std::optional<QString>& id)
{
    std::lock_guard l(kilit_);
    calisma_alani_ = id;
}

std::optional<QString> ApiIstemcisi::calisma_alani() const
{
    std::lock_guard l(kilit_);
    return calisma_alani_;
}

void ApiIstemcisi::alan_kayboldu_ayarla(std::function<void()> geri_cagri)
{
    std::lock_guard l(kilit_);
    alan_kayboldu_ = std::move(geri_cagri);
}
