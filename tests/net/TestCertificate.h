/*
 * Builds a P-256 key and a certificate signed with it, then hands both out as PEM text. A server
 * loads the two strings directly, while a client can be made to trust the certificate through the
 * file that WriteCertificate leaves in the temporary directory.
 */
#pragma once
// A throw-away self-signed certificate made with OpenSSL when a test starts,
// for loopback TLS servers. Nothing is committed and nothing is trusted unless
// the test says so.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace testing_net {

struct TestCertificate {
    std::string CertificatePem;
    std::string KeyPem;

    // altNames in OpenSSL's form, e.g. "IP:127.0.0.1,DNS:localhost".
    static TestCertificate Make(const std::string& altNames)
    {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        // The version field counts from zero, so 2 means X.509 v3, which extensions require.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from an hour ago until a day from now, so a small clock difference does no harm.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(
            name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Vexo loopback test"), -1, -1, 0);
        // Issuer equals subject, which makes the certificate its own issuer. CA:TRUE below lets it
        // act as a trust anchor too.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        for (auto [nid, value] : { std::pair { NID_subject_alt_name, altNames.c_str() },
                 std::pair { NID_basic_constraints, "critical,CA:TRUE" } }) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            X509_add_ext(cert, ext, -1);
            // X509_add_ext stores a copy, so the original is freed here.
            X509_EXTENSION_free(ext);
        }
        // The signature covers everything set above, so signing comes after the last change.
        X509_sign(cert, key, EVP_sha256());

        TestCertificate out;
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert);
        out.CertificatePem = Drain(bio);
        PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
        out.KeyPem = Drain(bio);
        BIO_free(bio);
        X509_free(cert);
        EVP_PKEY_free(key);
        return out;
    }

    // Writes the certificate where OpenSSL's SSL_CERT_FILE can point at it.
    std::filesystem::path WriteCertificate(const std::string& tag) const
    {
        // The process id and tag keep parallel test processes and different tests from overwriting
        // each other's file. The caller removes it.
        auto path = std::filesystem::temp_directory_path()
            / ("vexo-test-ca-" + std::to_string(::getpid()) + "-" + tag + ".pem");
        std::ofstream(path) << CertificatePem;
        return path;
    }

private:
    static std::string Drain(BIO* bio)
    {
        char* data = nullptr;
        long size = BIO_get_mem_data(bio, &data);
        // The pointer leads into the BIO's own memory, so the text is copied before the reset
        // empties it for the next PEM.
        std::string text(data, size_t(size));
        (void)BIO_reset(bio);
        return text;
    }
};

} // namespace testing_net
