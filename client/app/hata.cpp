/*
 * Sorts a caught exception into one of three kinds and picks the sentence to show: an API error's
 * text by its code, a validation error's own message, otherwise the general server error.
 */
#include "hata.h"
#include "hata_metinleri.h"

Hata Hata::yakala(std::exception_ptr p)
{
    try {
        if (p)
            std::rethrow_exception(p);
        return diger(QStringLiteral("bilinmeyen hata"));
    } catch (const ApiHatasi& h) {
        return api(h);
    } catch (const DogrulamaHatasi& h) {
        return dogrulama(h.cumle);
    } catch (const std::exception& e) {
        return diger(QString::fromUtf8(e.what()));
    } catch (...) {
        return diger(QStringLiteral("bilinmeyen hata"));
    }
}

QString gosterilecek_metin(const Hata& h)
{
    switch (h.tur) {
    case Hata::Tur::Api:
        return metin(h.kod);
    case Hata::Tur::Dogrulama:
        return h.mesaj;
    // The stored message of such an error is not shown.
    case Hata::Tur::Diger:
        break;
    }
    return metin(QStringLiteral("sunucu_hatasi"));
}
