# Writes the page's service worker: the template with the build's version, a hash of the four
# game files (page, script, wasm, packed data), so any change to any of them is a new version and
# the worker that caches it replaces the old cache once. Run after the game links:
#   cmake -DFOLDER=<build/web> -DGAME=starhaul -DTEMPLATE=<service-worker.js> -P WebOffline.cmake
set(version "")
foreach(ext html js wasm data)
  file(SHA256 "${FOLDER}/${GAME}.${ext}" hash)
  string(APPEND version "${hash}")
endforeach()
string(SHA256 version "${version}")
string(SUBSTRING "${version}" 0 16 STARHAUL_BUILD)
set(STARHAUL_GAME "${GAME}")
configure_file("${TEMPLATE}" "${FOLDER}/service-worker.js" @ONLY)
