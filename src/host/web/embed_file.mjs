// Writes a script that holds a file of the page as base64 in a global variable, for a page opened
// from a folder (file://), which can load scripts but fetch nothing. The notice, when given,
// opens the script as a comment, a line each. Usage: node embed_file.mjs INPUT OUTPUT VARIABLE
// [NOTICE...]
import { readFileSync, renameSync, writeFileSync } from "node:fs";

const [input, output, variable, ...notice] = process.argv.slice(2);
if (!variable) {
  console.error("usage: node embed_file.mjs INPUT OUTPUT VARIABLE [NOTICE...]");
  process.exit(2);
}
const comment = notice.map((line) => `// ${line}\n`).join("");
const text = `${comment}${variable} = "${readFileSync(input).toString("base64")}";\n`;
// Written beside and renamed, so that a failed run leaves nothing the build takes as made.
writeFileSync(`${output}.partial`, text);
renameSync(`${output}.partial`, output);
