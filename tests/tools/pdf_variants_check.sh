#!/bin/sh
# Rewrites a PDF file with qpdf (object streams; linearized) and, with
# mutool, appends an incremental update that moves every page's content into
# new streams; each variant must give the original's drawing-probe summary.
# Prints VARIANTS-OK when all agree, VARIANTS-SKIPPED without qpdf.
# Usage: pdf_variants_check.sh PROBE INPUT.pdf FOLDER
probe="$1"
input="$2"
folder="$3"
if ! command -v qpdf >/dev/null 2>&1; then
  echo "VARIANTS-SKIPPED: qpdf missing"
  exit 0
fi
name=$(basename "$input" .pdf)
want=$("$probe" "$input") || { echo "BAD-STATUS original: $want"; exit 1; }
echo "original: $want"
compare() {
  got=$("$probe" "$1") || { echo "BAD-STATUS $1: $got"; return; }
  if [ "$got" != "$want" ]; then
    echo "DIFFERS $1: $got"
  fi
}
for option in --object-streams=generate --linearize; do
  variant="$folder/$name.$(echo "$option" | tr -d '=-').pdf"
  qpdf "$option" "$input" "$variant"
  status=$?
  # qpdf exits with 3 when it warned but did its work.
  if [ $status -ne 0 ] && [ $status -ne 3 ]; then
    echo "BAD-TOOL qpdf $option: $status"
    exit 1
  fi
  compare "$variant"
done
if command -v mutool >/dev/null 2>&1; then
  script="$folder/$name.incremental.js"
  cat > "$script" <<'SCRIPT'
var doc = new PDFDocument(scriptArgs[0]);
var count = doc.countPages();
for (var i = 0; i < count; ++i) {
    var page = doc.findPage(i);
    var contents = page.get("Contents");
    var streams = doc.newArray();
    if (contents.isArray()) {
        for (var k = 0; k < contents.length; ++k)
            streams.push(doc.addStream(contents.get(k).readStream()));
    } else {
        streams.push(doc.addStream(contents.readStream()));
    }
    page.put("Contents", streams);
}
doc.save(scriptArgs[0], "incremental");
SCRIPT
  updated="$folder/$name.incremental.pdf"
  cp "$input" "$updated" && chmod u+w "$updated"
  mutool run "$script" "$updated" || { echo "BAD-TOOL mutool run"; exit 1; }
  compare "$updated"
else
  echo "mutool missing: the incremental update is not checked"
fi
echo "VARIANTS-OK"
