// Writes the official holidays of Türkiye as the server's data file, from the date-holidays
// dataset (run through tatiller.sh, which pins its version). Per day: the date, the holiday's
// name and whether only the afternoon is off (the eves of the religious holidays and 28 October).
//
// Religious holidays follow the Hijri calendar, whose days start at sunset: the dataset gives the
// first day's civil date and a length in hours counted from the evening before, so the civil
// days are that date plus floor(hours / 24) - 1 more, and the eve is the civil day before.
import Holidays from 'date-holidays';
import { writeFileSync } from 'node:fs';

const [ilkYil, sonYil, hedef, surum] = [Number(process.argv[2]), Number(process.argv[3]), process.argv[4], process.argv[5]];
const hd = new Holidays('TR');
const gunler = new Map();

const iso = (y, m, d) => new Date(Date.UTC(y, m - 1, d)).toISOString().slice(0, 10);
const ekle = (tarih, ad, yarim) => {
  const onceki = gunler.get(tarih);
  if (onceki && !onceki.yarim) return;           // a full holiday wins over an eve on the same day
  if (onceki && yarim) return;
  gunler.set(tarih, { tarih, ad, yarim });
};

for (let yil = ilkYil - 1; yil <= sonYil + 1; yil++) {
  for (const h of hd.getHolidays(yil)) {
    if (h.type !== 'public') continue;
    const [y, m, d] = h.date.slice(0, 10).split('-').map(Number);
    const sure = /PT(\d+)H/.exec(h.rule);
    if (sure) {
      const gunSayisi = Math.floor(Number(sure[1]) / 24);
      for (let i = 0; i < gunSayisi; i++) ekle(iso(y, m, d + i), `${h.name} ${i + 1}. gün`, false);
      ekle(iso(y, m, d - 1), `${h.name} arifesi`, true);
    } else {
      ekle(iso(y, m, d), h.name, false);
      if (m === 10 && d === 29) ekle(iso(y, 10, 28), `${h.name} arifesi`, true);
    }
  }
}

const liste = [...gunler.values()]
  .filter(g => Number(g.tarih.slice(0, 4)) >= ilkYil && Number(g.tarih.slice(0, 4)) <= sonYil)
  .sort((a, b) => a.tarih.localeCompare(b.tarih));
const veri = { kaynak: `date-holidays ${surum} (TR)`, ilk_yil: ilkYil, son_yil: sonYil, gunler: liste };
writeFileSync(hedef, JSON.stringify(veri, null, 1) + '\n');
console.log(`${hedef}: ${liste.length} gün, ${ilkYil}–${sonYil}`);
