# The upload file alone, the way a seller would script it instead of
# running the program: the yardstick of the benchmark.
#
#   mawk -v zustand="TEXT" -f bench/upload.awk EXPORT > UPLOAD
#
# TEXT is the "zustand" setting; like the program, the script appends
# ". " unless it ends with ".". Rows end with CR LF. Columns are known by
# their header names in any letter case; the condition keeps its code,
# sizes get " mm (BxHxT)", the weight column gets 1.2 times the weight
# (taken from the condition or size column when its own field is empty),
# short descriptions get the condition text in front once, the ID column
# goes, and sold rows, rows without an author and rows that hold
# "Ihr Preis in Euro" are left out. The header row is kept.

BEGIN {
  FS = "\t"
  RS = "\r\n"
  prefix = zustand
  if (substr(prefix, length(prefix)) != ".") prefix = prefix ". "
  prefix_length = length(prefix)
  marker = " mm (BxHxT) - Gewicht: "
  # 1.2 as a 32-bit value: the factor the program multiplies by.
  factor = 1.2000000476837158
}

NR == 1 {
  for (i = 1; i <= NF; i++) {
    name[i] = $i
    role[i] = tolower($i)
  }
}

{
  sold = 0
  if ($0 ~ /[vV][eE][rR][kK][aA][uU][fF][tT]/) {
    for (i = 1; i <= NF; i++) {
      f = tolower($i)
      gsub(/^ +| +$/, "", f)
      if (f == "verkauft") sold = 1
    }
  }
  if (sold) next

  author = ""
  weight = ""
  out = ""
  for (i = 1; i <= NF; i++) {
    f = $i
    drop = 0
    if (NR == 1) {
      drop = role[i] == "id"
    } else if (role[i] != "" && (f ~ /[^ ]/ || name[i] == "ID" || name[i] == "Gewicht in g")) {
      r = role[i]
      if (r == "zustand") {
        sub(/^ +/, "", f)
        if (index(f, " - ")) {
          p = index(f, " ")
          weight = substr(f, p + 1)
          f = substr(f, 1, p - 1)
          sub(/^ */, "", weight)
          sub(/^-*/, "", weight)
          sub(/^ */, "", weight)
          if (weight ~ /g$/) weight = substr(weight, 1, length(weight) - 2)
        }
      } else if (r == "format") {
        m = index(f, marker)
        if (m) {
          weight = substr(f, m + 23)
          f = substr(f, 1, m - 1)
        }
        x = index(f, "x")
        if (x && index(substr(f, x + 1), "x")) {
          sub(/^ +/, "", f)
          if (!index(f, " mm")) f = f " mm"
          if (!index(f, " mm (BxHxT)")) f = f " (BxHxT)"
        }
      } else if (r == "bestell-nr") {
        sub(/^ +/, "", f)
      } else if (r == "gewicht in g") {
        if (f != "") weight = f
        grams = weight * factor
        if (grams < 0) grams = -grams
        f = sprintf("%d", grams)
      } else if (r == "id") {
        drop = tolower(f) != "id"
        f = ""
      } else if (r == "kurzinfo") {
        if (substr(f, 1, prefix_length) == prefix) f = substr(f, prefix_length + 1)
        f = prefix f
      } else if (r == "autor") {
        author = f
      }
    }
    if (length(f) == 2 && tolower(f) == "id") f = ""
    if (!drop) out = out f (i < NF ? "\t" : "\r")
  }
  if ((author != "" || NR == 1) && !index(out, "Ihr Preis in Euro")) print out
}
