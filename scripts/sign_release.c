/* Release signing for the self-update: the program downloads lumorena_exe.rar and its detached
 * Ed25519 signature lumorena_exe.rar.sig (64 raw bytes) and installs the file only when the signature
 * verifies against the public key built into the program (content/self_update.cpp).
 *
 *   sign_release keygen PUBLIC_FILE SECRET_FILE   new key pair, both as hex text
 *   sign_release sign FILE SECRET_FILE            writes FILE.sig
 *   sign_release verify FILE PUBLIC_HEX           exit 0 when FILE.sig is valid
 */
#include <sodium.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static unsigned char* read_file(const char* path, size_t* size) {
  FILE* f = fopen(path, "rb");
  if (!f) return NULL;
  fseek(f, 0, SEEK_END);
  long n = ftell(f);
  fseek(f, 0, SEEK_SET);
  unsigned char* data = malloc(n > 0 ? (size_t)n : 1);
  if (data && n > 0 && fread(data, 1, (size_t)n, f) != (size_t)n) {
    free(data);
    data = NULL;
  }
  fclose(f);
  *size = n > 0 ? (size_t)n : 0;
  return data;
}

static int read_hex_key(const char* text_or_path, unsigned char* key, size_t len) {
  char buf[512] = {0};
  FILE* f = fopen(text_or_path, "r");
  if (f) {
    if (!fgets(buf, sizeof buf, f)) buf[0] = 0;
    fclose(f);
  } else {
    strncpy(buf, text_or_path, sizeof buf - 1);
  }
  buf[strcspn(buf, "\r\n ")] = 0;
  size_t got = 0;
  return sodium_hex2bin(key, len, buf, strlen(buf), NULL, &got, NULL) == 0 && got == len ? 0 : -1;
}

int main(int argc, char** argv) {
  if (sodium_init() < 0) return 2;
  if (argc == 4 && strcmp(argv[1], "keygen") == 0) {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    char hex[2 * crypto_sign_SECRETKEYBYTES + 1];
    crypto_sign_keypair(pk, sk);
    FILE* p = fopen(argv[2], "w");
    FILE* s = fopen(argv[3], "w");
    if (!p || !s) return 1;
    fprintf(p, "%s\n", sodium_bin2hex(hex, sizeof hex, pk, sizeof pk));
    fprintf(s, "%s\n", sodium_bin2hex(hex, sizeof hex, sk, sizeof sk));
    fclose(p);
    fclose(s);
    return 0;
  }
  if (argc == 4 && (strcmp(argv[1], "sign") == 0 || strcmp(argv[1], "verify") == 0)) {
    size_t size = 0;
    unsigned char* data = read_file(argv[2], &size);
    if (!data) {
      fprintf(stderr, "cannot read %s\n", argv[2]);
      return 1;
    }
    char sigPath[4096];
    snprintf(sigPath, sizeof sigPath, "%s.sig", argv[2]);
    if (strcmp(argv[1], "sign") == 0) {
      unsigned char sk[crypto_sign_SECRETKEYBYTES], sig[crypto_sign_BYTES];
      if (read_hex_key(argv[3], sk, sizeof sk) != 0) {
        fprintf(stderr, "not a secret key: %s\n", argv[3]);
        return 1;
      }
      crypto_sign_detached(sig, NULL, data, size, sk);
      sodium_memzero(sk, sizeof sk);
      FILE* out = fopen(sigPath, "wb");
      if (!out || fwrite(sig, 1, sizeof sig, out) != sizeof sig) return 1;
      fclose(out);
      printf("%s\n", sigPath);
      return 0;
    }
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    size_t sigSize = 0;
    unsigned char* sig = read_file(sigPath, &sigSize);
    if (read_hex_key(argv[3], pk, sizeof pk) != 0 || !sig || sigSize != crypto_sign_BYTES) return 1;
    const int ok = crypto_sign_verify_detached(sig, data, size, pk) == 0;
    puts(ok ? "good signature" : "BAD signature");
    return ok ? 0 : 1;
  }
  fprintf(stderr, "usage: %s keygen PUBLIC SECRET | sign FILE SECRET | verify FILE PUBLIC_HEX\n", argv[0]);
  return 2;
}
