"""Fortune Sprint's content generators and what they share.

content_json  the house style every content JSON file is written in
palette       the named colours of the generated content
builders      the objects, components, UI pieces, meshes and animation assets are made of
generators    every generator, and what runs them (tools/generate_content.py is the command)
"""
