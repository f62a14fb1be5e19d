// The page's WebAssembly holds no stream library: no iostreams, no locales, no scanf, which
// std::cerr, std::ostream or std::ifstream anywhere in the browser build would pull in (over
// 200 KB). Reads the function names of the program built for the tests (build-web/checked, which
// keeps them). Usage: node wasm_contents.mjs PRISM.WASM
import { readFileSync } from "node:fs";

const [file] = process.argv.slice(2);
const bytes = readFileSync(file);
let at = 8;  // past the magic number and the version
function leb() {
  let value = 0;
  let shift = 0;
  for (;;) {
    const byte = bytes[at++];
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
    if (byte < 0x80) return value;
  }
}
const names = [];
while (at < bytes.length) {
  const id = bytes[at++];
  const size = leb();
  const end = at + size;
  if (id === 0) {
    const length = leb();
    const section = bytes.toString("utf8", at, at + length);
    at += length;
    if (section === "name") {
      while (at < end) {
        const sub = bytes[at++];
        const subEnd = leb() + at;
        if (sub === 1) {
          for (let count = leb(); count > 0; count--) {
            leb();  // the function's index
            const nameLength = leb();
            names.push(bytes.toString("utf8", at, at + nameLength));
            at += nameLength;
          }
        }
        at = subEnd;
      }
    }
  }
  at = end;
}
if (names.length === 0) {
  console.error(`${file} has no function names: build it with --profiling-funcs`);
  process.exit(1);
}
const streams = names.filter((name) =>
  /std::__2::(basic_(i|o|io)?stream|basic_[io]?fstream|basic_streambuf|ios_base|locale|num_get|num_put|ctype)\b|\bv?f?scanf\b/.test(name));
if (streams.length > 0) {
  console.log(`${streams.length} functions of the stream library in ${file}, among them:`);
  for (const name of streams.slice(0, 10)) console.log(`  ${name}`);
  process.exit(1);
}
console.log(`${names.length} functions, none of the stream library`);
