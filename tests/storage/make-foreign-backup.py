#!/usr/bin/env python3
"""Writes foreign-backup.tesmarbackup: a backup file made with Python's own property-list writer,
PBKDF2 and the `cryptography` package's AES-GCM, independently of the program, for the test that
restores a backup written by another implementation of the format. Salt and nonce are fixed so
that the file is reproducible; the test holds the same entries and passphrase."""
import hashlib
import os
import plistlib

from cryptography.hazmat.primitives.ciphers.aead import AESGCM

PASSPHRASE = "senha de teste ção"
ENTRIES = {
    "focus.json": b'{"schema":1,"payload":{"running":false}}',
    ".hidden": b"oculto",
    "Notes/folders.json": b'["Geral"]',
    "Pelda/Relat\u00f3rio de mar\u00e7o.pdf": b"%PDF-1.4\n" + bytes(range(256)),
    "Pelda/stacks/Trabalho/nota.txt": b"texto\n",
    "Pelda/vazio.txt": b"",
}
SALT = bytes(range(16))
NONCE = bytes(range(100, 112))

archive = plistlib.dumps(ENTRIES, fmt=plistlib.FMT_BINARY)
key = hashlib.pbkdf2_hmac("sha256", PASSPHRASE.encode("utf-8"), SALT, 200_000, 32)
box = NONCE + AESGCM(key).encrypt(NONCE, archive, None)

target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "foreign-backup.tesmarbackup")
with open(target, "wb") as out:
    out.write(b"TPBK" + bytes([1]) + SALT + box)
