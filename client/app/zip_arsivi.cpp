/*
 * Builds a whole ZIP archive in memory by giving minizip file callbacks that act on a byte array
 * instead of a file. yap keeps one Bellek on its stack and passes it as the opaque pointer; the
 * open callback hands it back as the stream, so writing, telling and seeking share the same bytes
 * and position. The archive is complete only after zipClose has appended the central directory.
 */
#include "zip_arsivi.h"

#include <QDateTime>

#include <zip.h>

#include <cstring>

namespace zip_arsivi {

namespace {

// minizip writes through these callbacks into a byte array; it seeks back to finish each entry's
// local header, so writes may land inside what is already there.
struct Bellek {
    QByteArray veri;
    qint64 konum = 0;
};

voidpf ac(voidpf opak, const void*, int) { return opak; }

// Reports 0 bytes read: an archive created from nothing is only written.
uLong oku(voidpf, voidpf, void*, uLong) { return 0; }

uLong yaz(voidpf, voidpf akim, const void* tampon, uLong boyut)
{
    auto* b = static_cast<Bellek*>(akim);
    const qint64 son = b->konum + static_cast<qint64>(boyut);
    // Grows only when the write runs past the end: with 100 bytes held and the position at 14,
    // writing 12 bytes replaces bytes 14 to 25 and the size stays 100.
    if (son > b->veri.size())
        b->veri.resize(son);
    std::memcpy(b->veri.data() + b->konum, tampon, boyut);
    b->konum = son;
    return boyut;
}

ZPOS64_T soyle(voidpf, voidpf akim) { return static_cast<ZPOS64_T>(static_cast<Bellek*>(akim)->konum); }

long git(voidpf, voidpf akim, ZPOS64_T uzaklik, int nereden)
{
    auto* b = static_cast<Bellek*>(akim);
    qint64 hedef = static_cast<qint64>(uzaklik);
    if (nereden == ZLIB_FILEFUNC_SEEK_CUR)
        hedef += b->konum;
    else if (nereden == ZLIB_FILEFUNC_SEEK_END)
        hedef += b->veri.size();
    // The position may equal the size, where appending goes on, but never pass it, so no gap of
    // unset bytes arises.
    if (hedef < 0 || hedef > b->veri.size())
        return -1;
    b->konum = hedef;
    return 0;
}

int kapat(voidpf, voidpf) { return 0; }

int hata(voidpf, voidpf) { return 0; }

// The entry's time stamp in the archive: now, in local time, as ZIP readers show it.
zip_fileinfo girdi_bilgisi()
{
    zip_fileinfo bilgi{};
    const QDateTime simdi = QDateTime::currentDateTime();
    bilgi.tmz_date.tm_year = static_cast<uInt>(simdi.date().year());
    // minizip counts months from 0, so QDate's 1 to 12 become 0 to 11.
    bilgi.tmz_date.tm_mon = static_cast<uInt>(simdi.date().month() - 1);
    bilgi.tmz_date.tm_mday = static_cast<uInt>(simdi.date().day());
    bilgi.tmz_date.tm_hour = static_cast<uInt>(simdi.time().hour());
    bilgi.tmz_date.tm_min = static_cast<uInt>(simdi.time().minute());
    bilgi.tmz_date.tm_sec = static_cast<uInt>(simdi.time().second());
    return bilgi;
}

} // namespace

std::optional<QByteArray> yap(const QList<std::pair<QString, QByteArray>>& girdiler)
{
    Bellek bellek;
    zlib_filefunc64_def islevler{ac, oku, yaz, soyle, git, kapat, hata, &bellek};
    zipFile zip = zipOpen2_64("bellek", APPEND_STATUS_CREATE, nullptr, &islevler);
    if (!zip)
        return std::nullopt;
    bool tamam = true;
    for (const auto& [ad, veri] : girdiler) {
        const zip_fileinfo bilgi = girdi_bilgisi();
        const QByteArray ad8 = ad.toUtf8();
        tamam = zipOpenNewFileInZip64(zip, ad8.constData(), &bilgi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
                zipWriteInFileInZip(zip, veri.constData(), static_cast<unsigned>(veri.size())) == ZIP_OK &&
                zipCloseFileInZip(zip) == ZIP_OK;
        if (!tamam)
            break;
    }
    // zipClose stands first in the condition so that the handle is released even when an entry
    // failed.
    if (zipClose(zip, nullptr) != ZIP_OK || !tamam)
        return std::nullopt;
    return bellek.veri;
}

} // namespace zip_arsivi
