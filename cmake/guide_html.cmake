# guide_html(MARKDOWN HTML): the seller's guide as a page of its own. The
# body is cmark-gfm's (with its table extension), the title the guide's
# first heading; the page declares UTF-8, since the guide is UTF-8 and a
# browser opening a file guesses otherwise.
function(guide_html markdown html)
  find_program(cmark_gfm NAMES cmark-gfm REQUIRED)
  execute_process(COMMAND ${cmark_gfm} --extension table --to html ${markdown}
                  OUTPUT_VARIABLE body COMMAND_ERROR_IS_FATAL ANY)
  file(STRINGS ${markdown} heading REGEX "^# " LIMIT_COUNT 1)
  string(REGEX REPLACE "^# +" "" title "${heading}")
  string(REPLACE "&" "&amp;" title "${title}")
  string(REPLACE "<" "&lt;" title "${title}")
  file(WRITE ${html} "<!DOCTYPE html>
<html lang=\"de\">
<head>
<meta charset=\"utf-8\">
<title>${title}</title>
<style>
body { font-family: sans-serif; line-height: 1.45; max-width: 48em; margin: 1em auto; padding: 0 1em; }
table { border-collapse: collapse; margin: 0.8em 0; }
th, td { border: 1px solid #999; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }
th { background: #eee; }
code, pre { background: #f4f4f4; }
pre { padding: 0.5em; overflow-x: auto; }
</style>
</head>
<body>
${body}</body>
</html>
")
endfunction()
