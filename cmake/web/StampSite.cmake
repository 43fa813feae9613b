# Writes the browser build's sw.js (from its template) and site.json: the version is a hash of
# every file the service worker caches, so each build that changes a file installs a new worker
# and cache; site.json gives the page the version and each file's size for its loading bar.
#   cmake -DSITE=<folder> -DFILES=<names> -DTEMPLATE=<sw.js.in> -P StampSite.cmake
set(digest "")
set(sizes "")
foreach(file ${FILES})
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "StampSite: ${SITE}/${file} is missing")
  endif()
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND digest "${file} ${hash}\n")
  file(SIZE ${SITE}/${file} size)
  if(sizes)
    string(APPEND sizes ",\n")
  endif()
  string(APPEND sizes "    \"${file}\": ${size}")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 SNACK_WEB_VERSION)
# The page itself is "./" as well as index.html.
set(SNACK_WEB_FILES "'./'")
foreach(file ${FILES} site.json)
  string(APPEND SNACK_WEB_FILES ", '${file}'")
endforeach()
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
file(WRITE ${SITE}/site.json "{\n  \"version\": \"${SNACK_WEB_VERSION}\",\n  \"files\": {\n${sizes}\n  }\n}\n")
