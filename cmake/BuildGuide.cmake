# Turns the user guide's Markdown into one HTML page: cmake -DCMARK=... -DSOURCE=... -DOUTPUT=... -P
execute_process(
  COMMAND "${CMARK}" --to html --extension table --extension autolink "${SOURCE}"
  OUTPUT_VARIABLE body
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmark-gfm could not convert ${SOURCE}")
endif()
set(page [=[<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Glimmox Starvel User Guide</title>
<style>
body { font-family: sans-serif; max-width: 50em; margin: 2em auto; padding: 0 1em; line-height: 1.5; }
h1, h2, h3 { color: #7a3fb5; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border-bottom: 1px solid #ccc; padding: 0.3em 0.8em; text-align: left; vertical-align: top; }
code, pre { background: #f3f0f7; }
pre { padding: 0.8em; overflow-x: auto; }
@media (prefers-color-scheme: dark) {
  body { background: #1e1e1e; color: #ddd; }
  code, pre { background: #2d2a33; }
  h1, h2, h3 { color: #c79cf2; }
}
</style>
</head>
<body>
]=])
file(WRITE "${OUTPUT}" "${page}${body}</body>\n</html>\n")
