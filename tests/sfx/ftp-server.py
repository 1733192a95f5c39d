#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
# A local FTP server for the upload test: ftp-server.py <root> <user> <password> [<log>].
# Listens on 127.0.0.1 on a free port, prints the port, serves until killed.
# With <log>, each file received is noted there (its path below <root>), one line each.
import os
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
import logging

logging.disable(logging.CRITICAL)

root, user, password = sys.argv[1:4]
received = sys.argv[4] if len(sys.argv) > 4 else None
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")


class Handler(FTPHandler):
    def on_file_received(self, file):
        if received:
            with open(received, "a") as log:
                log.write(os.path.relpath(file, root) + "\n")


handler = Handler
handler.authorizer = authorizer
handler.passive_ports = None
server = FTPServer(("127.0.0.1", 0), handler)
print(server.address[1], flush=True)
server.serve_forever()
