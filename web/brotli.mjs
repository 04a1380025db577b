// Writes a brotli copy (name.br) beside each file named, at the highest quality, with its
// original's times so that a server's validators agree between the two. A copy that would
// save too little to matter is not written (and an old one is removed).
//   node web/brotli.mjs FILE...
import { existsSync, readFileSync, rmSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import { brotliCompressSync, constants } from 'node:zlib';

for (const file of process.argv.slice(2)) {
  const body = readFileSync(file);
  const packed = brotliCompressSync(body, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
      [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  });
  if (packed.length > body.length * 0.95) {
    if (existsSync(`${file}.br`)) rmSync(`${file}.br`);
    continue;
  }
  writeFileSync(`${file}.br`, packed);
  const st = statSync(file);
  utimesSync(`${file}.br`, st.atime, st.mtime);
}
