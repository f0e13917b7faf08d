# What the application knows about itself and where the maker's service lives.
# Both service addresses are https with a host and no path; override them with
# -D on the cmake command line (a test service, a new host) rather than in code.
set(QUORIN_PRODUCTION_BASE_URL "https://quorin.zelto.com" CACHE STRING
    "The maker's production service: https://host, no path")
set(QUORIN_STAGING_BASE_URL "https://quorin-staging.zelto.com" CACHE STRING
    "The maker's staging service: https://host, no path")
# The product's web site: the award and wrong-answer video indexes live under it.
set(VORNABEL_WEB_BASE_URL "https://vornabel.zelto.com" CACHE STRING
    "The product's web site: https://host, no path")
set(VORNABEL_BUILD_NUMBER "1" CACHE STRING "The build number (CFBundleVersion) of this build")

foreach(var QUORIN_PRODUCTION_BASE_URL QUORIN_STAGING_BASE_URL VORNABEL_WEB_BASE_URL)
  if(NOT "${${var}}" MATCHES "^https://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$")
    message(FATAL_ERROR "${var} must be https:// followed by a host name and nothing else, got '${${var}}'")
  endif()
endforeach()
if(NOT VORNABEL_BUILD_NUMBER MATCHES "^[0-9]+(\\.[0-9]+)*$")
  message(FATAL_ERROR "VORNABEL_BUILD_NUMBER must be dotted digits, got '${VORNABEL_BUILD_NUMBER}'")
endif()

configure_file(${CMAKE_SOURCE_DIR}/cmake/QuorinBuildInfo.hpp.in
               ${CMAKE_BINARY_DIR}/generated/QuorinCore/QuorinBuildInfo.hpp @ONLY)
