#pragma once
// Where the association's server is, as the build was configured. Defined in one generated
// source file only: a build for another server (the local stand-in) recompiles that file
// and nothing else.
namespace norvana::build {
const char* serverHost();
// Host of the https task links that the system hands to the app.
const char* linkHost();
const char* hostMitPort();
const char* apiBasis();
const char* wssAdresse();
// Development builds: PEM file of the one extra trusted root (empty: none).
const char* zusatzWurzelDatei();
}
