"""Writes a small SQLite database of another program (a table of its own) at the path given."""
import sqlite3
import sys

db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)")
db.commit()
db.close()
