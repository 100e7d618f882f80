#!/usr/bin/env bash
# Signs a release executable for the self-update: writes FILE.sig beside it (see sign_release.c).
#   scripts/sign-release.sh sign build/program/morva ~/.config/morva-release/secret.key
#   scripts/sign-release.sh verify build/program/morva <public key hex>
#   scripts/sign-release.sh keygen public.key secret.key
# Upload the program as lumorena_exe.rar and the signature as lumorena_exe.rar.sig. The public key
# of the pair must be the one in content/self_update.cpp (or the setting UpdatePublicKey). The
# program checks the signature piece by piece and takes files of up to 128 MB (kLargestUpdateFile).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tool="$(mktemp -d)/sign_release"
trap 'rm -rf "$(dirname "$tool")"' EXIT
cc -O2 -o "$tool" "$here/sign_release.c" $(pkg-config --cflags --libs libsodium)
"$tool" "$@"
